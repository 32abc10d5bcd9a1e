# Runs inside cpack on the staged tree, before the .deb is made: moves the program from
# usr/bin to usr/games, where Debian keeps games.
file(GLOB staged_programs "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*")
if(NOT staged_programs)
    message(FATAL_ERROR "no program staged in ${CPACK_TEMPORARY_DIRECTORY}/usr/bin")
endif()
file(MAKE_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}/usr/games")
# 0755 as Debian wants it, whatever the umask of the one building (0002 leaves 0775).
file(CHMOD "${CPACK_TEMPORARY_DIRECTORY}/usr/games"
    DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
        WORLD_READ WORLD_EXECUTE)
foreach(program IN LISTS staged_programs)
    get_filename_component(name "${program}" NAME)
    file(RENAME "${program}" "${CPACK_TEMPORARY_DIRECTORY}/usr/games/${name}")
endforeach()
# Empty now; an empty directory in a package is noise.
file(REMOVE_RECURSE "${CPACK_TEMPORARY_DIRECTORY}/usr/bin")

# Strip what Debian's own tools strip besides the symbols: the compiler's notes.
if(CPACK_ZORVENI_STRIP)
    foreach(program IN LISTS staged_programs)
        get_filename_component(name "${program}" NAME)
        execute_process(
            COMMAND "${CPACK_ZORVENI_STRIP}" --remove-section=.comment --remove-section=.note
                "${CPACK_TEMPORARY_DIRECTORY}/usr/games/${name}"
            RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "strip failed on ${name}")
        endif()
    endforeach()
endif()
