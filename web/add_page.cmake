# zorveni_add_page(<target> OUTPUT <file.html> TEMPLATE <file.html.in> SCRIPT <entry.js>
#                  MODULE <emscripten executable target> [WASM_FILE] [STYLE <file.css>]
#                  [FACTS <facts.json>] [ICON <file.ico>] [TITLE_PIXELS <file.rgba>]
#                  [APP_MANIFEST <name> APP_TOUCH_ICON <name> APP_WORKER <name>] [DEPENDS ...])
# Writes a one-file page at build time (make_page.py, with esbuild): the template with the page's
# style, its own script (SCRIPT and the modules it imports, bundled; DEPENDS names them), the
# module's script (its wasm inside, or with WASM_FILE the module's .wasm beside it), the caption
# (from the game's facts) and the icon as a data: URL put into it (with TITLE_PIXELS the title
# field as a PNG, to show before the module; the page's script lays the window's box out by the
# facts' sizes), under a Content-Security-Policy for exactly those;
# with the APP_ names, the web app's page, which links its manifest and home screen icon and
# names its worker, files beside it. The target's property PAGE_FILE names the page.
find_program(ZORVENI_ESBUILD esbuild
             DOC "The bundler of the pages' scripts and the minifier of their styles")
if(NOT ZORVENI_ESBUILD)
    message(FATAL_ERROR "esbuild not found: install the Debian package esbuild")
endif()
find_program(ZORVENI_PYTHON python3 REQUIRED DOC "The interpreter of the web build's scripts")
# Debian's, which has the PIL that encodes the title field's PNG.
find_program(ZORVENI_PAGE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED
             DOC "The interpreter of make_page.py: Debian's, with its PIL")

function(zorveni_add_page Target)
    set(Values OUTPUT TEMPLATE SCRIPT MODULE STYLE FACTS ICON TITLE_PIXELS
               APP_MANIFEST APP_TOUCH_ICON APP_WORKER)
    cmake_parse_arguments(PARSE_ARGV 1 Page "WASM_FILE" "${Values}" "DEPENDS")
    set(Maker "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make_page.py")
    set(Options "")
    # The linker writes the .wasm with the module's script, so the module target stands for both.
    if(Page_WASM_FILE)
        list(APPEND Options
             --wasm "$<TARGET_FILE_DIR:${Page_MODULE}>/$<TARGET_FILE_BASE_NAME:${Page_MODULE}>.wasm")
    endif()
    foreach(Option STYLE FACTS ICON TITLE_PIXELS APP_MANIFEST APP_TOUCH_ICON APP_WORKER)
        if(Page_${Option})
            string(REGEX REPLACE "^APP_" "" Flag "${Option}")
            string(TOLOWER "--${Flag}" Flag)
            string(REPLACE "_" "-" Flag "${Flag}")
            list(APPEND Options ${Flag} "${Page_${Option}}")
        endif()
    endforeach()
    cmake_path(GET Page_OUTPUT PARENT_PATH Folder)
    add_custom_command(
        OUTPUT "${Page_OUTPUT}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${Folder}"
        COMMAND ${ZORVENI_PAGE_PYTHON} "${Maker}"
                --esbuild ${ZORVENI_ESBUILD}
                --template ${Page_TEMPLATE}
                --script ${Page_SCRIPT}
                --module $<TARGET_FILE:${Page_MODULE}>
                ${Options}
                --output ${Page_OUTPUT}
        DEPENDS ${Page_MODULE} "${Page_TEMPLATE}" "${Page_SCRIPT}" "${Maker}" ${Page_STYLE}
                ${ZORVENI_ESBUILD} ${Page_FACTS} ${Page_ICON} ${Page_TITLE_PIXELS} ${Page_DEPENDS}
        COMMENT "Writing the page ${Page_OUTPUT}"
        VERBATIM)
    add_custom_target(${Target} ALL DEPENDS "${Page_OUTPUT}")
    set_target_properties(${Target} PROPERTIES PAGE_FILE "${Page_OUTPUT}")
endfunction()
