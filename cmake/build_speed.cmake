# Build time: most of a compile here is the same heavy headers (the standard library, GLM, GoogleTest)
# parsed again and their debug information written again. Each build tree precompiles them once
# (one header for the game's libraries, one more for the tests) and keeps line tables only.
option(DICETOWER_PCH "Precompile the heavy third-party headers" ON)

# Line tables are enough for the stack traces of crashes and sanitizer reports; the full
# variable and type information was most of the compile time of a test unit.
if(NOT EMSCRIPTEN)
  add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-g1>)
endif()

# Several sources compiled as one unit: the templates they share (GoogleTest, std) are
# instantiated and optimised once per unit instead of once per file, a third of the time. Names
# in a file's anonymous namespace must then differ from those of its neighbours; where a file
# cannot, set SKIP_UNITY_BUILD_INCLUSION on it and say why. The web build too: its link-time
# optimisation sees the same code either way (game.wasm within 130 bytes), at half the compile.
option(DICETOWER_UNITY "Compile the sources in batches (unity build)" ON)
if(DICETOWER_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
  # GCC takes a source included into a batch for a header, and warns where a struct of it holds
  # a type of its anonymous namespace; as separate files that was fine, and still is.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()

set(DICETOWER_PCH_HEADERS "${CMAKE_CURRENT_LIST_DIR}/precompiled.h")

# dicetower_precompile_headers(TARGET [EXTRA header...] [REUSE_IN target...]): TARGET compiles
# precompiled.h (and EXTRA); the REUSE_IN targets use its result. Their compile flags must match
# TARGET's (SDL's -D_REENTRANT included), or GCC ignores the header and parses the text.
function(dicetower_precompile_headers target)
  if(NOT DICETOWER_PCH OR EMSCRIPTEN)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXTRA;REUSE_IN")
  # GCC 12 reports its own std::string inlines as out of bounds when they come from a precompiled
  # header (false positives: the same units without it are quiet), so those warnings go.
  set(quiet "")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(quiet -Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow)
  endif()
  target_compile_options(${target} PRIVATE ${quiet})
  target_precompile_headers(${target} PRIVATE ${DICETOWER_PCH_HEADERS} ${arg_EXTRA})
  foreach(other ${arg_REUSE_IN})
    if(TARGET ${other})
      target_precompile_headers(${other} REUSE_FROM ${target})
      target_compile_options(${other} PRIVATE ${quiet})
    endif()
  endforeach()
endfunction()
