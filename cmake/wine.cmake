# A cross build for Windows runs its test programs under Wine, each in a Wine prefix of its
# own on a private X server (scripts/wine-run.sh), copied from a prefix this build tree makes
# once (ZORVENI_WINE_TEMPLATE). End-to-end tests start the program the same way on their own X
# server.
include_guard(GLOBAL)

if(CMAKE_CROSSCOMPILING AND WIN32)
    find_program(ZORVENI_WINE wine)
    if(ZORVENI_WINE)
        set(ZORVENI_WINE_TEMPLATE ${CMAKE_BINARY_DIR}/wine-prefix)
        if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
            set(CMAKE_CROSSCOMPILING_EMULATOR bash ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh
                --template ${ZORVENI_WINE_TEMPLATE} --xvfb)
        endif()
    endif()
endif()
