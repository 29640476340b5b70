# -DDICETOWER_HEADER_CHECK=ON: one generated unit per header that includes only that header, so
# that a header which leans on its includer's includes fails to compile (headers that their own
# source includes first need no unit of their own). Together with
# -DDICETOWER_UNITY=OFF -DDICETOWER_PCH=OFF (neither batches nor a precompiled header can then
# lend a missing include) this is the compile-only check scripts/compile-check.sh runs.
# Headers of the browser backends need Emscripten and are left to the web build.
option(DICETOWER_HEADER_CHECK "Compile every header on its own (scripts/compile-check.sh)" OFF)
# Checks syntax and types and writes no object: for that check only, never for a real build.
option(DICETOWER_SYNTAX_ONLY "Compile with -fsyntax-only (scripts/compile-check.sh)" OFF)
if(DICETOWER_SYNTAX_ONLY)
  add_compile_options(-fsyntax-only)
endif()
if(DICETOWER_HEADER_CHECK AND NOT EMSCRIPTEN)
  file(GLOB_RECURSE checked_headers CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}"
       "${CMAKE_SOURCE_DIR}/engine/*.h" "${CMAKE_SOURCE_DIR}/game/*.h"
       "${CMAKE_SOURCE_DIR}/app/*.h" "${CMAKE_SOURCE_DIR}/bench/*.h"
       "${CMAKE_SOURCE_DIR}/tests/*.h")
  list(FILTER checked_headers EXCLUDE REGEX "/web/web_[^/]*\\.h$|/web/compat/|^app/web/|^tests/fuzz/")
  set(units "")
  foreach(header ${checked_headers})
    # A header that its own source includes first is already compiled on its own there.
    string(REGEX REPLACE "\\.h$" ".cpp" source "${CMAKE_SOURCE_DIR}/${header}")
    if(EXISTS "${source}")
      file(STRINGS "${source}" first_include REGEX "^#include " LIMIT_COUNT 1)
      string(REGEX REPLACE "^tests/" "" short "${header}")
      if(first_include STREQUAL "#include \"${header}\"" OR
         first_include STREQUAL "#include \"${short}\"")
        continue()
      endif()
    endif()
    string(MAKE_C_IDENTIFIER "${header}" unit)
    set(unit "${CMAKE_BINARY_DIR}/header_check/${unit}.cpp")
    # Written only when it changes, so a second configure rebuilds nothing.
    file(CONFIGURE OUTPUT "${unit}" CONTENT "#include \"${header}\"\n")
    list(APPEND units "${unit}")
  endforeach()
  add_library(header_check OBJECT ${units})
  set_target_properties(header_check PROPERTIES UNITY_BUILD OFF)
  target_include_directories(header_check PRIVATE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(header_check PRIVATE app_shared)
  if(DICETOWER_TESTS)
    find_package(GTest REQUIRED)
    target_link_libraries(header_check PRIVATE GTest::gtest GTest::gmock)
  endif()
endif()
