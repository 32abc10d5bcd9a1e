# zorveni_add_e2e_test(<name> <script.py> [LABELS <label>...] ARGS <argument>...)
# An end-to-end test: a script of tests/e2e/ (or another path) that drives a real program on a
# private X server, with the labels "e2e" and any given, five minutes at most, and no bytecode
# caches written into the source tree. The scripts import their helpers as packages from the
# top of the source tree, and read the game's facts from the build's (ZORVENI_FACTS_ENV).
find_program(ZORVENI_TEST_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED
             DOC "The Python that has Debian's packages the scripts use (Pillow)")

function(zorveni_add_e2e_test Name Script)
    cmake_parse_arguments(PARSE_ARGV 2 Test "" "" "LABELS;ARGS")
    add_test(NAME ${Name} COMMAND ${ZORVENI_TEST_PYTHON} ${Script} ${Test_ARGS})
    set_tests_properties(${Name} PROPERTIES
        LABELS "e2e;${Test_LABELS}"
        TIMEOUT 300
        ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1;PYTHONPATH=${PROJECT_SOURCE_DIR};${ZORVENI_FACTS_ENV}")
endfunction()
