# The build-time generators (tools/) for this build. A native build makes them as part of
# itself; a cross build makes them first, for the build machine, in a build of tools/ of its
# own. Either way it sets:
#   ZORVENI_ICO_TOOL, ZORVENI_TEXT_MASK_TOOL, ZORVENI_ICON_PNG_TOOL,
#   ZORVENI_APP_ICON_TOOL                                             the commands
#   ZORVENI_FACTS_TOOL                                                (with the tests or the page)
#   ZORVENI_HOST_TOOLS                                                what runs them depends on
# The Qt generators (the desktop's icon PNGs, and the text masks that program/ keeps as
# committed source) exist only with the Linux window: the Windows and web builds need no Qt.
# The web app's icons (libpng) only with the page.

set(ZORVENI_TOOLS_QT ${ZORVENI_WINDOW})
# The game's facts are read by the tests and the page's build only.
if(BUILD_TESTING OR ZORVENI_WEB)
    set(ZORVENI_TOOLS_FACTS ON)
else()
    set(ZORVENI_TOOLS_FACTS OFF)
endif()
set(ZORVENI_TOOLS_APP_ICONS ${ZORVENI_WEB})

if(NOT CMAKE_CROSSCOMPILING)
    add_subdirectory(tools)
    set(ZORVENI_ICO_TOOL $<TARGET_FILE:zorveni_ico_tool>)
    set(ZORVENI_HOST_TOOLS zorveni_ico_tool)
    if(ZORVENI_TOOLS_FACTS)
        set(ZORVENI_FACTS_TOOL $<TARGET_FILE:zorveni_facts_tool>)
        list(APPEND ZORVENI_HOST_TOOLS zorveni_facts_tool)
    endif()
    if(ZORVENI_TOOLS_QT)
        set(ZORVENI_TEXT_MASK_TOOL $<TARGET_FILE:zorveni_text_mask_tool>)
        set(ZORVENI_ICON_PNG_TOOL $<TARGET_FILE:zorveni_icon_png_tool>)
        list(APPEND ZORVENI_HOST_TOOLS zorveni_text_mask_tool zorveni_icon_png_tool)
    endif()
    if(ZORVENI_TOOLS_APP_ICONS)
        set(ZORVENI_APP_ICON_TOOL $<TARGET_FILE:zorveni_app_icon_tool>)
        list(APPEND ZORVENI_HOST_TOOLS zorveni_app_icon_tool)
    endif()
    return()
endif()

include(ExternalProject)
set(ZORVENI_HOST_CXX "c++" CACHE STRING "The build machine's C++ compiler, for the generators")
set(_host_dir ${CMAKE_BINARY_DIR}/host-tools)
set(ZORVENI_ICO_TOOL ${_host_dir}/zorveni_ico_tool${CMAKE_HOST_EXECUTABLE_SUFFIX})
set(ZORVENI_TEXT_MASK_TOOL ${_host_dir}/zorveni_text_mask_tool${CMAKE_HOST_EXECUTABLE_SUFFIX})
set(ZORVENI_ICON_PNG_TOOL ${_host_dir}/zorveni_icon_png_tool${CMAKE_HOST_EXECUTABLE_SUFFIX})
set(ZORVENI_APP_ICON_TOOL ${_host_dir}/zorveni_app_icon_tool${CMAKE_HOST_EXECUTABLE_SUFFIX})
set(_byproducts ${ZORVENI_ICO_TOOL})
if(ZORVENI_TOOLS_FACTS)
    set(ZORVENI_FACTS_TOOL ${_host_dir}/zorveni_facts_tool${CMAKE_HOST_EXECUTABLE_SUFFIX})
    list(APPEND _byproducts ${ZORVENI_FACTS_TOOL})
endif()
if(ZORVENI_TOOLS_QT)
    list(APPEND _byproducts ${ZORVENI_TEXT_MASK_TOOL} ${ZORVENI_ICON_PNG_TOOL})
endif()
if(ZORVENI_TOOLS_APP_ICONS)
    list(APPEND _byproducts ${ZORVENI_APP_ICON_TOOL})
endif()
ExternalProject_Add(zorveni_host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools
    BINARY_DIR ${_host_dir}
    CMAKE_ARGS
        -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_CXX_COMPILER=${ZORVENI_HOST_CXX}
        -DZORVENI_TOOLS_QT=${ZORVENI_TOOLS_QT}
        -DZORVENI_TOOLS_FACTS=${ZORVENI_TOOLS_FACTS}
        -DZORVENI_TOOLS_APP_ICONS=${ZORVENI_TOOLS_APP_ICONS}
        -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${_byproducts})
set(ZORVENI_HOST_TOOLS zorveni_host_tools)
