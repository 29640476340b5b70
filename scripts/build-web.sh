#!/usr/bin/env bash
# Builds the web version into build-web/: index.html, game.js, game.wasm, game.data (the packed
# assets), the web app manifest and its icons, the service worker (sw.js), and the .br and .gz copies the server sends. Uses Debian's Emscripten; Bullet is compiled for
# the web from Debian's source package once and kept in build-web/bullet. The icons come from
# packaging/icon.svg (scripts/make-icons.sh). Run scripts/install-deps.sh
# first (./play --web and ./test do).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))
mkdir -p "$out"

# Emscripten's optimiser needs Debian's acorn; --closure 1 needs the closure compiler from npm
# (Debian's is too old).
export NODE_PATH=/usr/share/nodejs
export EM_CLOSURE_COMPILER=$root/web/node_modules/.bin/google-closure-compiler
[ -x "$EM_CLOSURE_COMPILER" ] || { echo "build-web: no closure compiler; run scripts/install-deps.sh" >&2; exit 1; }

# The Debian mirror this machine's apt already uses, for the source package.
debian_mirror() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '/^URIs:/ {u = $2} /^Suites:/ {for (i = 2; i <= NF; i++) if ($i == "bookworm") {print u; exit}}' "$f"
  done | head -n1 | grep . && return
  awk '$1 == "deb" && $3 == "bookworm" {print $2; exit}' /etc/apt/sources.list 2>/dev/null | grep .
}

# Virtual function elimination drops what no call can reach through a vtable (Bullet's debug
# drawing, serialisation and the shape algorithms the game never pairs); it needs every object
# compiled with these, the game's too (cmake/web.cmake). Bullet asks for no RTTI (no dynamic_cast
# or typeid), so its classes need no type_info either.
bullet_flags="-Oz -flto -fno-exceptions -fno-rtti -fvisibility=hidden -fwhole-program-vtables -fvirtual-function-elimination -mnontrapping-fptoint -msign-ext -mbulk-memory"
# The game gives no body a CCD motion threshold, so Bullet's continuous sweeps never run; taken
# out of the source they take the convex casts, GJK and every convex shape's support code along.
# The stamp names the edit, so a change to it rebuilds Bullet too.
bullet_stamp="$bullet_flags; continuous sweeps compiled out"
no_ccd() {  # FILE: each sweep's condition becomes false
  local file=$1/BulletDynamics/Dynamics/btDiscreteDynamicsWorld.cpp
  local guard='if (getDispatchInfo().m_useContinuous \&\& body->getCcdSquareMotionThreshold()'
  [ "$(grep -c "$guard" "$file")" -eq 2 ] || { echo "build-web: Bullet's CCD guards moved; update no_ccd" >&2; exit 1; }
  sed -i "s/$guard/if (false \&\& getDispatchInfo().m_useContinuous \&\& body->getCcdSquareMotionThreshold()/" "$file"
}

build_bullet() {
  local work=$out/bullet-src dest=$out/bullet
  [ -f "$dest/lib/libBulletDynamics.a" ] && [ "$(cat "$dest/flags" 2>/dev/null)" = "$bullet_stamp" ] && return
  echo "== Bullet for the web (once)"
  rm -rf "$dest"
  rm -rf "$work" && mkdir -p "$work/lists/partial" "$work/cache/archives/partial"
  local mirror
  mirror=$(debian_mirror) || { echo "build-web: no Debian bookworm source in apt's lists" >&2; exit 1; }
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" >"$work/sources.list"
  local apt=(apt-get -qq -o "Dir::Etc::SourceList=$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
             -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache")
  [ "$(id -u)" -eq 0 ] && apt+=(-o APT::Sandbox::User=root)
  "${apt[@]}" update
  (cd "$work" && "${apt[@]}" source --download-only bullet >/dev/null)
  tar -xf "$work"/bullet_*.orig.tar.* -C "$work"
  local src
  src=$(ls -d "$work"/bullet3-*/ | head -n1)
  no_ccd "$src/src"
  emcmake cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_CXX_FLAGS="$bullet_flags" -DCMAKE_C_FLAGS="-Oz -flto" \
    -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DUSE_GLUT=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_EGL=OFF \
    -DINSTALL_LIBS=OFF -Wno-dev >/dev/null
  cmake --build "$work/build" -j "$jobs" --target BulletDynamics BulletCollision LinearMath >/dev/null
  mkdir -p "$dest/lib" "$dest/include/bullet"
  cp "$work"/build/src/{BulletDynamics,BulletCollision,LinearMath}/lib*.a "$dest/lib/"
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$dest/include/bullet/" \;)
  echo "$bullet_stamp" >"$dest/flags"
  rm -rf "$work"
}

# The home-screen icons, from the one icon source (packaging/icon.svg).
build_icons() {
  echo "== icons"
  local icons
  icons=$(mktemp -d)
  ./scripts/make-icons.sh "$icons"
  cp "$icons"/icon-192.png "$icons"/icon-512.png "$icons"/icon-maskable-192.png "$out/"
  rm -rf "$icons"
}

build_game() {
  echo "== game for the web"
  emcmake cmake -S . -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DDICETOWER_BULLET_ROOT="$out/bullet" -DDICETOWER_WEB_OUT="$out" >/dev/null
  cmake --build "$out/cmake" -j "$jobs" --target dicetower-web
  # Two checkouts of one commit build the same bytes: no path of this machine in the page.
  if grep -l -F "$root" "$out/game.js" "$out/game.wasm" "$out/game.data" >/dev/null; then
    echo "build-web: the page names a path of this build ($root); it would not be reproducible" >&2
    exit 1
  fi
  cp web/manifest.webmanifest "$out/"
  # The page's progress bar needs the sizes of what it downloads, its messages their texts. Its whole-line script comments
  # are for readers of web/index.html, not for phones: they are left out of the copy sent.
  local sizes
  sizes=$(printf '{"game.wasm":%d,"game.data":%d}' "$(stat -c %s "$out/game.wasm")" "$(stat -c %s "$out/game.data")")
  sed -e "s|/\*SIZES\*/{}|$sizes|" -e '/^ *\/\/ /d' web/index.html >"$out/index.html"
  node scripts/page-texts.mjs assets/Resources/Texts "$out/index.html"
  # The offline copy: a service worker whose version is the content of every file above.
  node scripts/make-service-worker.mjs "$out"
  # What the server sends: brotli and gzip copies, and the icons deflated again.
  node scripts/precompress-web.mjs "$out"
}

build_bullet
build_icons
build_game
echo "Web build in $out"
