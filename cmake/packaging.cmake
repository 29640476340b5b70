# Installing and packaging the desktop game. `cmake --install build [--prefix P]` puts
#   P/bin/dicetower, P/bin/dicetower-tools    stripped
#   P/share/dicetower/                         the designer data (the game finds it from bin/)
#   P/share/applications/, P/share/metainfo/   the desktop entry and the AppStream entry
#   P/share/icons/hicolor/                     16 to 512 px and scalable (also the window's icon)
#   P/share/man/man6/dicetower.6.gz, P/share/man/man1/dicetower-tools.1.gz   from their --help
#   P/share/doc/dicetower/                     LICENSE, THIRD-PARTY-NOTICES.md, copyright, changelog
# and `cpack -G DEB` in the build folder makes the Debian package of the same files under /usr.
# The programs look for share/ beside bin/, so the folders are fixed, not GNUInstallDirs'.

set(DICETOWER_APP_ID io.github.dicetower.Dicetower)
set(DICETOWER_MAINTAINER "The Dicetower developers <maintainers@users.noreply.c-seed-3741e85e.example>"
    CACHE STRING "The Debian package's maintainer")
option(DICETOWER_INSTALL_STRIP "Strip the programs cmake --install copies" ON)
set(packaging_dir "${CMAKE_SOURCE_DIR}/packaging")
set(made_dir "${CMAKE_BINARY_DIR}/packaging")

# Icons: every size from packaging/icon.svg. Without rsvg-convert the game builds and runs
# with no icon (the window says so in one log line).
find_program(DICETOWER_RSVG_CONVERT rsvg-convert)
set(icons_dir "${CMAKE_BINARY_DIR}/icons")
set(icon_sizes 16 24 32 48 64 128 256 512)
target_compile_definitions(app_shared PRIVATE
                           DICETOWER_ICON_FILE="${icons_dir}/hicolor/64x64/apps/dicetower.png")
if(DICETOWER_RSVG_CONVERT)
  set(icon_files "${icons_dir}/hicolor/scalable/apps/dicetower.svg")
  foreach(size IN LISTS icon_sizes)
    list(APPEND icon_files "${icons_dir}/hicolor/${size}x${size}/apps/dicetower.png")
  endforeach()
  add_custom_command(OUTPUT ${icon_files}
                     COMMAND "${CMAKE_SOURCE_DIR}/scripts/make-icons.sh" "${icons_dir}"
                     DEPENDS "${packaging_dir}/icon.svg" "${CMAKE_SOURCE_DIR}/scripts/make-icons.sh"
                     COMMENT "Drawing the icons from packaging/icon.svg" VERBATIM)
  add_custom_target(dicetower_icons ALL DEPENDS ${icon_files})
  add_dependencies(dicetower dicetower_icons)
else()
  message(STATUS "rsvg-convert (librsvg2-bin) not found: no icons, the window goes without one")
endif()

# Manual pages, written from the built programs' own --help.
set(man_game "${made_dir}/dicetower.6.gz")
set(man_tools "${made_dir}/dicetower-tools.1.gz")
add_custom_command(OUTPUT "${man_game}"
                   COMMAND "${packaging_dir}/make-man.sh" "$<TARGET_FILE:dicetower>" "${man_game}"
                   DEPENDS dicetower "${packaging_dir}/make-man.sh" VERBATIM)
add_custom_command(OUTPUT "${man_tools}"
                   COMMAND "${packaging_dir}/make-man.sh" "$<TARGET_FILE:dicetower-tools>"
                           "${man_tools}"
                   DEPENDS dicetower-tools "${packaging_dir}/make-man.sh" VERBATIM)
add_custom_target(dicetower_man_pages ALL DEPENDS "${man_game}" "${man_tools}")

# The package's copyright (the licences of what it ships) and its changelog.
file(READ "${CMAKE_SOURCE_DIR}/LICENSE" licence_text)
file(READ "${DICETOWER_ASSETS_DIR}/fonts/DejaVu-LICENSE.txt" font_licence_text)
file(WRITE "${made_dir}/copyright"
     "Dicetower, and the licences of what it ships.\n\n"
     "Everything but the font (share/dicetower/fonts/DejaVuSans-Bold.ttf):\n\n"
     "${licence_text}\n"
     "The font, a subset of DejaVu Sans Bold:\n\n"
     "${font_licence_text}")
set(changelog "${made_dir}/changelog.gz")
add_custom_command(OUTPUT "${changelog}"
                   COMMAND gzip -9n -c "${packaging_dir}/changelog" > "${changelog}"
                   DEPENDS "${packaging_dir}/changelog")
add_custom_target(dicetower_changelog ALL DEPENDS "${changelog}")

# Everything the install copies, built: ./play builds this, so cmake --install works after it.
add_custom_target(dicetower_install_files
                  DEPENDS dicetower dicetower-tools dicetower_man_pages dicetower_changelog)
if(TARGET dicetower_icons)
  add_dependencies(dicetower_install_files dicetower_icons)
endif()

# Strip unless asked not to (`cmake --install --strip` strips either way).
if(DICETOWER_INSTALL_STRIP)
  install(CODE "if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)\n  set(CMAKE_INSTALL_DO_STRIP TRUE)\nendif()")
endif()
install(TARGETS dicetower dicetower-tools RUNTIME DESTINATION bin)
install(DIRECTORY "${DICETOWER_ASSETS_DIR}/" DESTINATION share/dicetower)
install(FILES "${packaging_dir}/${DICETOWER_APP_ID}.desktop" DESTINATION share/applications)
install(FILES "${packaging_dir}/${DICETOWER_APP_ID}.metainfo.xml" DESTINATION share/metainfo)
if(DICETOWER_RSVG_CONVERT)
  install(DIRECTORY "${icons_dir}/hicolor" DESTINATION share/icons)
endif()
install(FILES "${man_game}" DESTINATION share/man/man6)
install(FILES "${man_tools}" DESTINATION share/man/man1)
install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" "${CMAKE_SOURCE_DIR}/THIRD-PARTY-NOTICES.md"
              "${made_dir}/copyright" "${changelog}"
        DESTINATION share/doc/dicetower)

# The Debian package: `cpack -G DEB` (dependencies from dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME dicetower)
set(CPACK_PACKAGE_VENDOR "The Dicetower developers")
set(CPACK_PACKAGE_CONTACT "${DICETOWER_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game of a tower of blocks, dice and a chest")
set(CPACK_PACKAGE_DESCRIPTION
    "A tower of crosswise floors, three blocks to a floor, with a chest on top.
The dice name the blocks you may pull; loose blocks drop into the gaps, and a
floor that loses its support brings the tower down. Open the chest once it
unlocks: the deeper you dig first, the more it pays. Thirty levels under three
rule sets, played with the mouse, a touch screen or the keyboard. The package
also holds dicetower-tools, the level designer's tools.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The GL driver is loaded at run time, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Debian keeps games in /usr/games; the game still finds /usr/share/dicetower from there.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_SOURCE_DIR}/cmake/deb_layout.cmake")
include(CPack)
