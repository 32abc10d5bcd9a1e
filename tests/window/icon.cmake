# Tests of the program's icon and its Windows resources, include()d from
# tests/window/CMakeLists.txt. Needs window/icon.cmake to have run (target zorveni_icon,
# variables ZORVENI_ICON_DIR and ZORVENI_RESOURCE_SCRIPT).

add_executable(icon_tests ${CMAKE_CURRENT_LIST_DIR}/icon_test.cpp)
set_target_properties(icon_tests PROPERTIES AUTOMOC ON)
target_link_libraries(icon_tests PRIVATE zorveni_icon zorveni_warnings Qt6::Test)
target_compile_definitions(icon_tests PRIVATE ZORVENI_ICON_DIR="${ZORVENI_ICON_DIR}")
# The test also reads the files the build writes.
add_dependencies(icon_tests zorveni_icon_files)

set(ZORVENI_ICON_TEST_RUNTIME_DIR "${CMAKE_CURRENT_BINARY_DIR}/icon-runtime")
file(MAKE_DIRECTORY "${ZORVENI_ICON_TEST_RUNTIME_DIR}")
file(CHMOD "${ZORVENI_ICON_TEST_RUNTIME_DIR}" DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE)

add_test(NAME icon_tests COMMAND icon_tests)
set_tests_properties(icon_tests PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${ZORVENI_ICON_TEST_RUNTIME_DIR}")

# The resource script through the MinGW resource compiler, read back from a linked stub.
add_executable(icon_resources_check ${CMAKE_CURRENT_LIST_DIR}/icon_resources_check.cpp)
target_link_libraries(icon_resources_check PRIVATE zorveni_warnings)
add_dependencies(icon_resources_check zorveni_icon_files)
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH ZORVENI_TESTS_ROOT)
cmake_path(GET ZORVENI_TESTS_ROOT PARENT_PATH ZORVENI_TESTS_ROOT)
add_test(NAME windows_resources
    COMMAND bash "${ZORVENI_TESTS_ROOT}/scripts/check-windows-resources.sh"
        "${ZORVENI_RESOURCE_SCRIPT}" "${ZORVENI_ICON_DIR}/zorveni.ico" "${PROJECT_VERSION}"
        $<TARGET_FILE:icon_resources_check> "${CMAKE_CURRENT_BINARY_DIR}/windows-resources")
set_tests_properties(windows_resources PROPERTIES SKIP_RETURN_CODE 77)
