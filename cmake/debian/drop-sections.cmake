# Run by cpack before it packs: the program loses the sections Debian's packages drop as dh_strip does, the
# compiler's signature (.comment) and the bare .note.
set(program ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/libexec/swishbox/swishbox)
if(NOT EXISTS ${program})
    message(FATAL_ERROR "no program staged at ${program}")
endif()
execute_process(COMMAND ${CPACK_SWISHBOX_OBJCOPY} --remove-section=.comment --remove-section=.note ${program}
    COMMAND_ERROR_IS_FATAL ANY)
