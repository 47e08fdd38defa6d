# lintian, pedantic and with its notes, says of the package exactly what lintian-expected.txt holds (README.md's
# Debian package section explains each): a new tag, or one gone, fails.
# cmake -DLINTIAN=... -DPACKAGE_DIR=... -DSOURCES=... -DEXPECTED=... -P lintian.cmake
file(GLOB packages ${PACKAGE_DIR}/*.deb)
execute_process(COMMAND ${LINTIAN} --pedantic --display-info --no-tag-display-limit ${packages}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
# A spelling hit is named as the binary first spells it, which the embedded pictures' bytes may do in another case;
# a hit on a word none of the game's texts holds is those bytes alone.
string(REGEX MATCHALL "[A-Z]: [^\n]+" said "${out}")
list(TRANSFORM said TOLOWER)
file(GLOB_RECURSE texts ${SOURCES}/app/*.cpp ${SOURCES}/files/*.cpp ${SOURCES}/play/*.cpp ${SOURCES}/screens/*.cpp
    ${SOURCES}/state/*.cpp ${SOURCES}/ui/*.cpp)
set(game_text "")
foreach(text ${texts})
    file(READ ${text} content)
    string(APPEND game_text "${content}")
endforeach()
string(TOLOWER "${game_text}" game_text)
set(kept "")
foreach(line ${said})
    if(line MATCHES "spelling-error-in-binary ([a-z]+) ")
        string(REGEX MATCH "[^a-z]${CMAKE_MATCH_1}[^a-z]" found "${game_text}")
        if(NOT found)
            continue()
        endif()
    endif()
    list(APPEND kept "${line}")
endforeach()
set(said ${kept})
list(SORT said)
file(STRINGS ${EXPECTED} expected)
list(TRANSFORM expected TOLOWER)
list(SORT expected)
if(NOT said STREQUAL expected)
    list(JOIN said "\n  " said_text)
    list(JOIN expected "\n  " expected_text)
    message(FATAL_ERROR "lintian says (exit status ${code}):\n  ${said_text}\nexpected:\n  ${expected_text}\n${err}")
endif()
