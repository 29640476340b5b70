# The browser build with Emscripten (scripts/build-web.sh): small code (-Oz, link-time
# optimisation, wasm exceptions since the code throws), and a compatibility folder that gives
# Emscripten's older libc++ the few C++20 pieces the code uses.
set(DICETOWER_TESTS OFF CACHE BOOL "" FORCE)
set(DICETOWER_BENCH OFF CACHE BOOL "" FORCE)
set(DICETOWER_SANITIZE OFF CACHE BOOL "" FORCE)
set(DICETOWER_WEB_COMPAT "${CMAKE_SOURCE_DIR}/engine/backends/web/compat")
# Virtual function elimination (with Bullet built the same way by scripts/build-web.sh) drops
# virtual functions no call reaches: Bullet's debug drawing, serialisation, unused shapes.
# Non-trapping float-to-int, sign extension and bulk memory (every browser with WebGL 2 and
# wasm exceptions has them) make conversions and memcpy single instructions.
add_compile_options(-Oz -flto -fwasm-exceptions -fvisibility=hidden -fwhole-program-vtables
                    -fvirtual-function-elimination -mnontrapping-fptoint -msign-ext -mbulk-memory
                    -Wno-deprecated-experimental-coroutine
                    "SHELL:-include ${DICETOWER_WEB_COMPAT}/libcxx_compat.h")
# No RTTI: components are told apart by their type ids (engine/platform/system/type_id.h), so
# the page carries no type_info and long mangled name for every polymorphic class, lambda and
# shared object's control block (libc++ then leaves out std::function's target and
# shared_ptr's deleter lookup). Thrown types still get what catching them needs.
add_compile_options(-fno-rtti)
include_directories(BEFORE SYSTEM "${DICETOWER_WEB_COMPAT}")
add_link_options(-Oz -flto -fwasm-exceptions -mnontrapping-fptoint -msign-ext -mbulk-memory)
# Where the page's files go (scripts/build-web.sh sets it to build-web/).
set(DICETOWER_WEB_OUT "${CMAKE_BINARY_DIR}" CACHE PATH "Output folder of the web page")
# The link runs Emscripten's JavaScript optimiser (needs Debian's acorn) and the closure
# compiler from npm (web/node_modules); the launcher gives a plain `cmake --build` both.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env NODE_PATH=/usr/share/nodejs
    "EM_CLOSURE_COMPILER=${CMAKE_SOURCE_DIR}/web/node_modules/.bin/google-closure-compiler")
