# GoogleTest for the test suites, and zorveni_add_gtest() to run a suite.
#
# A native build takes the system's GoogleTest. A cross build (Windows, the browser) builds it
# from its sources (Debian's libgtest-dev puts them in /usr/src/googletest) like everything
# else in it. A Windows suite runs as one test through the emulator (Wine): asking each suite
# for its cases, and running each case in a Wine of its own, would cost seconds a case.
include_guard(GLOBAL)
include(GoogleTest)

if(CMAKE_CROSSCOMPILING)
    set(ZORVENI_GTEST_SOURCE_DIR /usr/src/googletest/googletest CACHE PATH
        "GoogleTest's sources, built for the target")
    if(ZORVENI_WEB)
        # The page runs on one thread.
        set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${ZORVENI_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
    find_package(GTest REQUIRED)
endif()

function(zorveni_add_gtest target)
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES TIMEOUT 300)
    else()
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST)
    endif()
endfunction()
