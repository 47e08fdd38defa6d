# The program carries the hardening of Debian's packages, read back from the binary: relocations read-only
# (GNU_RELRO) and resolved at start (BIND_NOW), stack canaries (__stack_chk_fail), checked string and memory
# calls (__*_chk). cmake -DREADELF=... -DPROGRAM=... -P hardening.cmake
execute_process(COMMAND ${READELF} --wide --dynamic --program-headers --dyn-syms ${PROGRAM}
    OUTPUT_VARIABLE elf RESULT_VARIABLE code)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "readelf could not read ${PROGRAM}")
endif()
set(missing "")
foreach(pair "GNU_RELRO;no read-only relocations (GNU_RELRO)" "\\(FLAGS\\)[^\n]*BIND_NOW;no BIND_NOW"
        "__stack_chk_fail@;no stack protector (__stack_chk_fail)" "__[a-z0-9_]+_chk@;no fortified calls (__*_chk)")
    list(GET pair 0 pattern)
    list(GET pair 1 problem)
    if(NOT elf MATCHES "${pattern}")
        string(APPEND missing "\n  ${problem}")
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "${PROGRAM}:${missing}")
endif()
