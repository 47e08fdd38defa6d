# Run by cpack before it packs: Debian's games are found in /usr/games, so the package links its launcher there.
file(GLOB staged LIST_DIRECTORIES true ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr)
if(NOT staged)
    message(FATAL_ERROR "no usr/ staged under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
file(MAKE_DIRECTORY ${staged}/games)
file(CREATE_LINK ../bin/swishbox ${staged}/games/swishbox SYMBOLIC)
