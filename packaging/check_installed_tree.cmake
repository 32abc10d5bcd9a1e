# Installs the build into a scratch prefix and checks it the way a desktop looks at it: the
# program, desktop entry, icons and AppStream file where the lookups expect them, the icons
# at the size their directory names, and the entry's Exec and Icon pointing at installed files.
#   cmake -D BUILD_DIR=... -D STAGE_DIR=... -D APP_ID=...
#         [-D APPSTREAMCLI=... [-D APPSTREAM_OPTION=...]] -P this
cmake_minimum_required(VERSION 3.25)

foreach(var BUILD_DIR STAGE_DIR APP_ID)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} not set")
    endif()
endforeach()

set(failures "")
macro(fail text)
    list(APPEND failures "${text}")
endmacro()

file(REMOVE_RECURSE "${STAGE_DIR}")
execute_process(
    COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${STAGE_DIR}/usr"
    RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
set(usr "${STAGE_DIR}/usr")

set(expected
    bin/zorveni
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/man/man6/zorveni.6.gz
    share/doc/zorveni/copyright
    share/doc/zorveni/changelog.gz)
foreach(size 32 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(path IN LISTS expected)
    if(NOT EXISTS "${usr}/${path}")
        fail("missing ${path}")
    endif()
endforeach()

# Nothing else: a stray file would land on every user's machine.
file(GLOB_RECURSE installed RELATIVE "${usr}" "${usr}/*")
foreach(path IN LISTS installed)
    if(NOT path IN_LIST expected)
        fail("unexpected ${path}")
    endif()
endforeach()

# A PNG's width and height are the big-endian words at bytes 16 and 20.
foreach(size 32 64 128 256)
    set(png "${usr}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
    if(EXISTS "${png}")
        file(READ "${png}" header LIMIT 24 HEX)
        string(SUBSTRING "${header}" 0 16 magic)
        string(SUBSTRING "${header}" 32 8 width_hex)
        string(SUBSTRING "${header}" 40 8 height_hex)
        math(EXPR width "0x${width_hex}")
        math(EXPR height "0x${height_hex}")
        if(NOT magic STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
            fail("${size}x${size} icon is ${width}x${height} (magic ${magic})")
        endif()
    endif()
endforeach()

# The entry must start the installed program and name the installed icon.
set(desktop "${usr}/share/applications/${APP_ID}.desktop")
if(EXISTS "${desktop}")
    file(STRINGS "${desktop}" exec_lines REGEX "^Exec=")
    file(STRINGS "${desktop}" icon_lines REGEX "^Icon=")
    if(NOT exec_lines STREQUAL "Exec=zorveni")
        fail("desktop entry has '${exec_lines}', not Exec=zorveni")
    endif()
    if(NOT icon_lines STREQUAL "Icon=${APP_ID}")
        fail("desktop entry has '${icon_lines}', not Icon=${APP_ID}")
    endif()
endif()

if(EXISTS "${usr}/bin/zorveni")
    execute_process(COMMAND test -x "${usr}/bin/zorveni" RESULT_VARIABLE not_executable)
    if(not_executable)
        fail("bin/zorveni is not executable")
    endif()
endif()

# AppStream's view of the tree: metainfo, desktop entry and icons together.
if(APPSTREAMCLI)
    execute_process(
        COMMAND ${APPSTREAMCLI} validate-tree --no-net --explain ${APPSTREAM_OPTION} "${STAGE_DIR}"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    message("${out}")
    if(NOT rc EQUAL 0 OR out MATCHES "(^|\n)W: ")
        fail("appstreamcli validate-tree: exit ${rc}")
    endif()
else()
    fail("appstreamcli not found (Debian package appstream): AppStream's view goes unchecked")
endif()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "installed tree is wrong:\n  ${text}")
endif()
message(STATUS "installed tree in ${STAGE_DIR} is complete")
