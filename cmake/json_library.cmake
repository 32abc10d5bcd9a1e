# zorveni_json: nlohmann's JSON library (header-only, Debian's nlohmann-json3-dev) for the tests
# of every build. A cross build (Windows, the browser) finds it on the build machine, and must
# not put the build machine's /usr/include on its compiler's path (its C library's headers would
# shadow the target's): the library's own header folder alone is linked into the build tree.
include_guard(GLOBAL)

find_package(nlohmann_json 3 REQUIRED NO_CMAKE_FIND_ROOT_PATH)
add_library(zorveni_json INTERFACE)
if(NOT CMAKE_CROSSCOMPILING)
    target_link_libraries(zorveni_json INTERFACE nlohmann_json::nlohmann_json)
    return()
endif()
get_target_property(_json_include nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES)
find_path(_json_headers nlohmann/json.hpp PATHS ${_json_include} NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(_json_dir "${CMAKE_BINARY_DIR}/json-include")
file(MAKE_DIRECTORY "${_json_dir}")
file(CREATE_LINK "${_json_headers}/nlohmann" "${_json_dir}/nlohmann" SYMBOLIC)
target_include_directories(zorveni_json SYSTEM INTERFACE "${_json_dir}")
