#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with, and the web build's
# npm tools (web/package.json: the closure compiler, playwright-core, ajv) into web/node_modules.
# Quiet and quick when everything is already there; safe to run again.
#   scripts/install-deps.sh            everything (./test, ./play --web)
#   scripts/install-deps.sh --desktop  only what the desktop game and its tools build with (./play)
set -euo pipefail
desktop_only=false
[ "${1:-}" = "--desktop" ] && desktop_only=true

# The game in a window and dicetower-tools.
packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libgles-dev libegl-dev libgl-dev
  libglm-dev libbullet-dev libstb-dev
  fonts-dejavu-core
  libgl1-mesa-dri libegl-mesa0
  librsvg2-bin  # scripts/make-icons.sh: the window's icon and the installed ones
)
if ! $desktop_only; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    fonttools  # scripts/make-font-subset.sh's pyftsubset
    clang-format
    clang-14 libclang-rt-14-dev
    xvfb
    emscripten node-acorn chromium
    zopfli pngquant  # the web build's gzip copies and its icons, as small as they go
    lintian desktop-file-utils appstream file  # the Debian package's test checks the package
  )
  # Node and npm come with the machine's image; Debian's are the fallback.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

$desktop_only && exit 0

# The npm tools, again whenever web/package.json changes.
web=$(cd "$(dirname "$0")/../web" && pwd)
stamp=$web/node_modules/.dicetower-installed
if [ ! -f "$stamp" ] || [ "$web/package.json" -nt "$stamp" ]; then
  echo "Installing the web build's npm tools"
  (cd "$web" && npm install --no-save --no-package-lock --loglevel=error >/dev/null)
  touch "$stamp"
fi
