# The Windows installer, `cmake --build build/windows --target installer`: a per-user setup program holding what the
# zip holds, made with NSIS's makensis.
find_program(SWISHBOX_MAKENSIS makensis)
set(SWISHBOX_INSTALLER ${CMAKE_BINARY_DIR}/swishbox-${PROJECT_VERSION}-windows-x64-setup.exe)
# "3.07" is 3.7.0.0 to Windows, as in the program's own version information.
math(EXPR installer_major "${PROJECT_VERSION_MAJOR} + 0")
math(EXPR installer_minor "${PROJECT_VERSION_MINOR} + 0")
file(GLOB installer_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/site/*)
set(installer_icon ${PROJECT_SOURCE_DIR}/resources/icons/BALL.ico)
add_custom_command(OUTPUT ${SWISHBOX_INSTALLER}
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSTAGE=${CMAKE_BINARY_DIR}/installer
        -DMAKENSIS=${SWISHBOX_MAKENSIS} -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/windows/installer.nsi
        -DOUTPUT=${SWISHBOX_INSTALLER} -DVERSION=${PROJECT_VERSION} -DVERSION4=${installer_major}.${installer_minor}.0.0
        -DMAKER=${SWISHBOX_MAKER} -DCOPYRIGHT=${SWISHBOX_COPYRIGHT} -DICON=${installer_icon}
        -P ${CMAKE_CURRENT_LIST_DIR}/windows/make-installer.cmake
    DEPENDS swishbox ${CMAKE_CURRENT_LIST_DIR}/windows/installer.nsi ${CMAKE_CURRENT_LIST_DIR}/windows/make-installer.cmake
        ${PROJECT_SOURCE_DIR}/resources/game/BACK.BMP ${installer_pages} ${installer_icon}
    VERBATIM)
add_custom_target(installer DEPENDS ${SWISHBOX_INSTALLER})
