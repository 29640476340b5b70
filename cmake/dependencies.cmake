# Third-party libraries, all from Debian packages (scripts/install-deps.sh). The web build
# (Emscripten's toolchain, scripts/build-web.sh) takes Bullet from a web build of Debian's
# source package and GL ES from Emscripten itself; SDL and EGL are desktop-only.
if(EMSCRIPTEN)
  set(DICETOWER_BULLET_ROOT "" CACHE PATH "Bullet built for the web (include/, lib/)")
  if(NOT EXISTS "${DICETOWER_BULLET_ROOT}/include/bullet/btBulletDynamicsCommon.h")
    message(FATAL_ERROR "No web build of Bullet in '${DICETOWER_BULLET_ROOT}': run scripts/build-web.sh")
  endif()
  add_library(dicetower_bullet INTERFACE)
  target_include_directories(dicetower_bullet SYSTEM INTERFACE "${DICETOWER_BULLET_ROOT}/include/bullet")
  target_link_libraries(dicetower_bullet INTERFACE
    "${DICETOWER_BULLET_ROOT}/lib/libBulletDynamics.a"
    "${DICETOWER_BULLET_ROOT}/lib/libBulletCollision.a"
    "${DICETOWER_BULLET_ROOT}/lib/libLinearMath.a")
else()
  find_package(PkgConfig REQUIRED)
  find_package(Threads REQUIRED)
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
  pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
  add_library(dicetower_bullet INTERFACE)
  target_link_libraries(dicetower_bullet INTERFACE PkgConfig::BULLET)
endif()

# Header-only libraries are reached through a build-local folder of links, never through
# /usr/include as a whole, so the same include lines work for the web build.
set(DICETOWER_THIRDPARTY_INCLUDE "${CMAKE_BINARY_DIR}/thirdparty_include")
file(MAKE_DIRECTORY "${DICETOWER_THIRDPARTY_INCLUDE}")
foreach(pair "glm=/usr/include/glm" "stb=/usr/include/stb")
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 link_name)
  list(GET parts 1 link_target)
  if(NOT EXISTS "${link_target}")
    message(FATAL_ERROR "Missing ${link_target}: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK "${link_target}" "${DICETOWER_THIRDPARTY_INCLUDE}/${link_name}" SYMBOLIC)
endforeach()
add_library(thirdparty_headers INTERFACE)
target_include_directories(thirdparty_headers SYSTEM INTERFACE "${DICETOWER_THIRDPARTY_INCLUDE}")
target_compile_definitions(thirdparty_headers INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
