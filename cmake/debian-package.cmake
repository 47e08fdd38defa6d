# The Debian package of the Linux build: what `cmake --install` puts in place, under /usr, with the documents
# Debian asks of every package and the libraries' packages found by dpkg-shlibdeps.
include(GNUInstallDirs)
set(debian_doc ${CMAKE_INSTALL_DATADIR}/doc/swishbox)
set(changelog_gz ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
set(manual_gz ${CMAKE_BINARY_DIR}/swishbox.6.gz)
# Debian keeps these compressed at the best ratio, without a time stamp in the archive.
foreach(pair "changelog;${changelog_gz}" "swishbox.6;${manual_gz}")
    list(GET pair 0 source)
    list(GET pair 1 compressed)
    execute_process(COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/debian/${source} OUTPUT_FILE ${compressed}
        COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/${source})
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${changelog_gz} DESTINATION ${debian_doc})
install(FILES ${manual_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME swishbox)
set(CPACK_PACKAGE_VENDOR "${SWISHBOX_MAKER}")
set(CPACK_PACKAGE_CONTACT "${SWISHBOX_MAKER} <swishbox@pelkor.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "basketball game played on top of the desktop")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The ball and the basket are two small borderless windows floating over
whatever the screen shows. Grab the ball, throw it into the shot zone at the
left of the screen and score from behind or in front of the three-point line.
Three standard games keep their high scores; a menu drawn in the ball window
holds options, player names, nine balls, help pages and the game's own web
pages.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game loads SDL with its first sound and is silent without it, and opens its web pages with xdg-open: both
# are recommended, not needed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_SWISHBOX_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/games-link.cmake ${CMAKE_CURRENT_LIST_DIR}/debian/drop-sections.cmake)
include(CPack)
