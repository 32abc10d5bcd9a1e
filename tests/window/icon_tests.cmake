# Tests of the program's icon and its Windows resources, include()d from
# tests/window/CMakeLists.txt. Needs window/icon.cmake to have run (target zorveni_icon,
# variables ZORVENI_ICON_DIR and ZORVENI_RESOURCE_SCRIPT).

if(NOT DEFINED ZORVENI_TEST_RUNTIME_DIR)
    # Qt warns when running as root without a runtime directory of its own.
    set(ZORVENI_TEST_RUNTIME_DIR ${CMAKE_CURRENT_BINARY_DIR}/runtime)
    file(MAKE_DIRECTORY ${ZORVENI_TEST_RUNTIME_DIR})
    file(CHMOD ${ZORVENI_TEST_RUNTIME_DIR} DIRECTORY_PERMISSIONS
        OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endif()

add_executable(icon_test ${CMAKE_CURRENT_LIST_DIR}/icon_test.cpp)
set_target_properties(icon_test PROPERTIES AUTOMOC ON)
target_link_libraries(icon_test PRIVATE zorveni_icon zorveni_warnings Qt6::Test)
target_compile_definitions(icon_test PRIVATE ZORVENI_ICON_DIR="${ZORVENI_ICON_DIR}")
# The test also reads the files the build writes.
add_dependencies(icon_test zorveni_icon_files)
add_test(NAME window.icon COMMAND icon_test)
set_tests_properties(window.icon PROPERTIES
    LABELS window
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${ZORVENI_TEST_RUNTIME_DIR}")

# The resource script through the MinGW resource compiler, read back from a linked stub.
add_executable(icon_resources_check ${CMAKE_CURRENT_LIST_DIR}/icon_resources_check.cpp)
set_target_properties(icon_resources_check PROPERTIES AUTOMOC OFF)
target_link_libraries(icon_resources_check PRIVATE zorveni_warnings)
add_dependencies(icon_resources_check zorveni_icon_files)
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH ZORVENI_TESTS_ROOT)
cmake_path(GET ZORVENI_TESTS_ROOT PARENT_PATH ZORVENI_REPO_ROOT)
add_test(NAME window.windows_resources
    COMMAND bash "${ZORVENI_REPO_ROOT}/scripts/check-windows-resources.sh"
        "${ZORVENI_RESOURCE_SCRIPT}" "${ZORVENI_ICON_DIR}/zorveni.ico" "${PROJECT_VERSION}"
        $<TARGET_FILE:icon_resources_check> "${CMAKE_CURRENT_BINARY_DIR}/windows-resources")
# 77: the MinGW binutils or icoutils are missing (scripts/apt-packages.txt lists them).
set_tests_properties(window.windows_resources PROPERTIES
    LABELS window
    SKIP_RETURN_CODE 77)
