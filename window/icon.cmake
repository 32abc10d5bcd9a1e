# The program's icon and its Windows resources, include()d from window/CMakeLists.txt.
#
# Targets:   zorveni_icon        static library: MakeMainIcon(), EncodeIco16(), ScaleByWholeFactor()
#            zorveni_icon_tool   build-time tool writing the icon files
#            zorveni_icon_files  (ALL) runs the tool
# Variables: ZORVENI_ICON_DIR         directory of zorveni.png (32), zorveni-64.png,
#                                     zorveni-128.png, zorveni-256.png and zorveni.ico
#            ZORVENI_ICON_PNGS        the four PNGs, smallest first
#            ZORVENI_RESOURCE_SCRIPT  the configured .rc (icon and version record)
#            ZORVENI_WINDOWS_RC       the .rc on a Windows build, empty elsewhere: add it to the
#                                     executable's sources, with add_dependencies(<exe>
#                                     zorveni_icon_files) so the .ico exists before it compiles
# The first three are cache entries so that packaging/ and tests/ see them too.

find_package(Qt6 6.4 REQUIRED COMPONENTS Gui)

add_library(zorveni_icon STATIC
    ${CMAKE_CURRENT_LIST_DIR}/main_icon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_icon.h)
# The repository root, so that "window/main_icon.h" resolves.
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH ZORVENI_SOURCE_ROOT)
target_include_directories(zorveni_icon PUBLIC ${ZORVENI_SOURCE_ROOT})
target_link_libraries(zorveni_icon PUBLIC Qt6::Gui PRIVATE zorveni_warnings)

add_executable(zorveni_icon_tool ${CMAKE_CURRENT_LIST_DIR}/icon_tool.cpp)
target_link_libraries(zorveni_icon_tool PRIVATE zorveni_icon zorveni_warnings)
# Neither declares a QObject.
set_target_properties(zorveni_icon zorveni_icon_tool PROPERTIES AUTOMOC OFF)

set(ZORVENI_ICON_DIR "${CMAKE_CURRENT_BINARY_DIR}/icons" CACHE INTERNAL
    "Where the build writes the program's icon files")
set(ZORVENI_ICON_PNGS
    "${ZORVENI_ICON_DIR}/zorveni.png;${ZORVENI_ICON_DIR}/zorveni-64.png;${ZORVENI_ICON_DIR}/zorveni-128.png;${ZORVENI_ICON_DIR}/zorveni-256.png"
    CACHE INTERNAL "The program's icon as PNGs of 32, 64, 128 and 256 pixels")
add_custom_command(
    OUTPUT ${ZORVENI_ICON_PNGS} "${ZORVENI_ICON_DIR}/zorveni.ico"
    COMMAND zorveni_icon_tool "${ZORVENI_ICON_DIR}"
    DEPENDS zorveni_icon_tool
    COMMENT "Writing the program's icon files"
    VERBATIM)
add_custom_target(zorveni_icon_files ALL
    DEPENDS ${ZORVENI_ICON_PNGS} "${ZORVENI_ICON_DIR}/zorveni.ico")

# The version in the resource script comes from project().
configure_file(${CMAKE_CURRENT_LIST_DIR}/zorveni.rc.in ${CMAKE_CURRENT_BINARY_DIR}/zorveni.rc
    @ONLY)
set(ZORVENI_RESOURCE_SCRIPT "${CMAKE_CURRENT_BINARY_DIR}/zorveni.rc" CACHE INTERNAL
    "The program's Windows resource script")

if(WIN32)
    enable_language(RC)
    set(ZORVENI_WINDOWS_RC "${ZORVENI_RESOURCE_SCRIPT}")
    set_source_files_properties("${ZORVENI_RESOURCE_SCRIPT}" PROPERTIES
        OBJECT_DEPENDS "${ZORVENI_ICON_DIR}/zorveni.ico")
else()
    set(ZORVENI_WINDOWS_RC "")
endif()
