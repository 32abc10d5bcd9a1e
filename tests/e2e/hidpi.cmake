# The program at whole and fractional screen scales under Xvfb, read back pixel by pixel.
# include()d from tests/e2e/CMakeLists.txt, after Python3 is found.
add_test(NAME e2e_hidpi
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/hidpi_test.py $<TARGET_FILE:zorveni>)
set_tests_properties(e2e_hidpi PROPERTIES
    LABELS "e2e"
    TIMEOUT 300
    ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
