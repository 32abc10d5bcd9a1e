# The Linux window of a native build, which the page and the Windows program are compared with
# pixel for pixel: the fixture linux_window builds its program in that build (the debug
# preset's unless named) before the tests that require it, or fails there saying what to do,
# so that a stale or missing window cannot pass unnoticed.
set(ZORVENI_LINUX_BUILD "${PROJECT_SOURCE_DIR}/build/debug" CACHE PATH
    "The native build whose Linux window other programs are compared with")
set(ZORVENI_LINUX_PROGRAM "${ZORVENI_LINUX_BUILD}/window/zorveni")
add_test(NAME linux_window
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/linux_window.sh ${ZORVENI_LINUX_BUILD})
# A build from scratch on a loaded machine.
set_tests_properties(linux_window PROPERTIES FIXTURES_SETUP linux_window TIMEOUT 1800)
