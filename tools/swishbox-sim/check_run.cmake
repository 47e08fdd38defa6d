# Runs the driver once and checks its exit status and what it printed: cmake -DDRIVER=... -DARGS=a;b
# -DCODE=N -DPATTERN=regex -P check_run.cmake
execute_process(COMMAND ${DRIVER} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code STREQUAL CODE)
    message(FATAL_ERROR "exit status ${code}, expected ${CODE}\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "${PATTERN}")
    message(FATAL_ERROR "no match for ${PATTERN} in:\n${out}${err}")
endif()
