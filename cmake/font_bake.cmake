# The shipped font baked into the program: dicetower-font-bake, a build-time tool (run through
# Emscripten's node in the web build), draws the characters of assets/fonts/charset.txt from
# assets/fonts/DejaVuSans-Bold.ttf into shipped_font_data.cpp, and dicetower_add_shipped_font
# (TARGET) compiles that into TARGET. The tool is built from the few sources it needs, so it
# links none of the libraries it feeds.
function(dicetower_add_shipped_font target)
  set(out "${CMAKE_BINARY_DIR}/shipped_font_data.cpp")
  if(NOT TARGET dicetower-font-bake)
    set(src "${CMAKE_SOURCE_DIR}/engine/render")
    add_executable(dicetower-font-bake ${src}/font_bake_tool.cpp ${src}/font_bake.cpp
                   ${src}/font_check.cpp ${src}/outline_sdf.cpp ${src}/atlas_cache.cpp
                   ${CMAKE_SOURCE_DIR}/engine/platform/files/file_system.cpp)
    target_include_directories(dicetower-font-bake PRIVATE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(dicetower-font-bake PRIVATE thirdparty_headers)
    if(EMSCRIPTEN)
      # Compiled at once: the asynchronous path fetches the .wasm by its path, which node refuses.
      target_link_options(dicetower-font-bake PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node
                          -sALLOW_MEMORY_GROWTH=1 -sWASM_ASYNC_COMPILATION=0)
      # Plain node: the emulator Emscripten's toolchain names passes a flag today's node refuses.
      find_program(DICETOWER_NODE NAMES node nodejs REQUIRED)
      set_target_properties(dicetower-font-bake PROPERTIES CROSSCOMPILING_EMULATOR "${DICETOWER_NODE}")
    endif()
    set(font "${CMAKE_SOURCE_DIR}/assets/fonts/DejaVuSans-Bold.ttf")
    set(charset "${CMAKE_SOURCE_DIR}/assets/fonts/charset.txt")
    add_custom_command(OUTPUT "${out}"
                       COMMAND dicetower-font-bake "${font}" "${charset}" "${out}"
                       DEPENDS dicetower-font-bake "${font}" "${charset}"
                       COMMENT "Baking the shipped font's glyph atlas" VERBATIM)
    add_custom_target(dicetower-shipped-font DEPENDS "${out}")
  endif()
  # The compile-only check (scripts/compile-check.sh) links nothing, so it cannot run the tool:
  # it checks the tool's sources and leaves the baked data out.
  if(DICETOWER_SYNTAX_ONLY)
    return()
  endif()
  # A megabyte of numbers: compiled on its own, not in a batch or with the heavy headers.
  set_source_files_properties("${out}" PROPERTIES GENERATED TRUE SKIP_UNITY_BUILD_INCLUSION ON
                              SKIP_PRECOMPILE_HEADERS ON)
  target_sources(${target} PRIVATE "${out}")
  add_dependencies(${target} dicetower-shipped-font)
endfunction()
