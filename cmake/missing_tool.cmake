# A test that needs a tool is registered whether the tool is there or not: without it the
# test fails and names the package to install, instead of vanishing from the run.
#   zorveni_add_missing_tool_test(TEST_NAME TOOL DEBIAN_PACKAGE)
# Run as a script (cmake -D TOOL=... -D PACKAGE=... -P this), it is that failing test.
if(CMAKE_SCRIPT_MODE_FILE)
    message(FATAL_ERROR
        "${TOOL} not found when this build was configured: install the Debian package "
        "${PACKAGE} and configure again")
endif()

include_guard(GLOBAL)

function(zorveni_add_missing_tool_test test tool package)
    message(WARNING "${tool} not found: the test ${test} will fail until it is installed")
    add_test(NAME ${test}
        COMMAND ${CMAKE_COMMAND} -D TOOL=${tool} -D PACKAGE=${package}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
endfunction()
