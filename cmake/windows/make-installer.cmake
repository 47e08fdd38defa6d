# Makes the Windows installer: what `cmake --install` puts in the zip, staged and stripped, each file listed for
# the installer to put and the uninstaller to remove, then makensis.
# cmake -DBUILD_DIR= -DSTAGE= -DMAKENSIS= -DSCRIPT= -DOUTPUT= -DVERSION= -DVERSION4= -DMAKER= -DCOPYRIGHT= -DICON=
#       -P make-installer.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${MAKENSIS}")
    message(FATAL_ERROR "makensis was not found: the installer needs Debian's nsis (scripts/setup installs it)")
endif()

set(files_dir ${STAGE}/files)
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${files_dir} --strip
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE files RELATIVE ${files_dir} ${files_dir}/*)
list(SORT files)
set(put "")
set(remove "")
set(folders "")
set(bytes 0)
foreach(file IN LISTS files)
    get_filename_component(folder "${file}" DIRECTORY)
    string(REPLACE "/" "\\" windows_file "${file}")
    if(folder)
        string(REPLACE "/" "\\" windows_folder "${folder}")
        string(APPEND put "SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
        while(folder)
            list(APPEND folders "${folder}")
            get_filename_component(folder "${folder}" DIRECTORY)
        endwhile()
    else()
        string(APPEND put "SetOutPath \"$INSTDIR\"\n")
    endif()
    string(APPEND put "File \"${files_dir}/${file}\"\n")
    string(APPEND remove "Delete \"$INSTDIR\\${windows_file}\"\n")
    file(SIZE ${files_dir}/${file} size)
    math(EXPR bytes "${bytes} + ${size}")
endforeach()
# Inner folders first: RMDir takes only an empty one.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" windows_folder "${folder}")
    string(APPEND remove "RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
file(WRITE ${STAGE}/put.nsh "${put}")
file(WRITE ${STAGE}/remove.nsh "${remove}")
math(EXPR kilobytes "(${bytes} + 1023) / 1024")

execute_process(COMMAND ${MAKENSIS} -V2 -NOCD
    "-DVERSION=${VERSION}" "-DVERSION4=${VERSION4}" "-DMAKER=${MAKER}" "-DCOPYRIGHT=${COPYRIGHT}" "-DICON=${ICON}"
    "-DOUTPUT=${OUTPUT}" "-DSIZE_KB=${kilobytes}" "-DFILES=${STAGE}/put.nsh" "-DREMOVE=${STAGE}/remove.nsh" ${SCRIPT}
    COMMAND_ERROR_IS_FATAL ANY)
