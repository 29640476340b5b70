# Run by cpack on the staged files before it packs them: the Debian layout puts a game's
# program in /usr/games (the tools stay in /usr/bin). The game finds /usr/share/dicetower
# from either.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
if(NOT EXISTS "${usr}/bin/dicetower")
  message(FATAL_ERROR "deb_layout: ${usr}/bin/dicetower was not staged")
endif()
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/bin/dicetower" "${usr}/games/dicetower")
