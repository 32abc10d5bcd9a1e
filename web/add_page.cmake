# zorveni_add_page(<target> OUTPUT <file.html> TEMPLATE <file.html.in> SCRIPT <entry.js>
#                  MODULE <emscripten executable target> [WASM_FILE] [STYLE <file.css>]
#                  [CAPTION_HEADER <header>] [ICON <file.ico>]
#                  [TITLE_PIXELS <file.rgba> BOX <file.json>] [DEPENDS ...])
# Writes a one-file page at build time (make_page.py, with esbuild): the template with the page's
# style, its own script (SCRIPT and the modules it imports, bundled; DEPENDS names them), the
# module's script (its wasm inside, or with WASM_FILE the module's .wasm beside it), the caption
# and the icon as a data: URL put into it (with TITLE_PIXELS the title field as a PNG to show
# before the module, and BOX the window's box for the page's script to lay out by), under a
# Content-Security-Policy for exactly those. The target's property PAGE_FILE names the page.
find_program(ZORVENI_ESBUILD esbuild
             DOC "The bundler of the pages' scripts and the minifier of their styles")
if(NOT ZORVENI_ESBUILD)
    message(FATAL_ERROR "esbuild not found: install the Debian package esbuild")
endif()
# Debian's, which has the PIL that encodes the title field's PNG.
find_program(ZORVENI_PAGE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED
             DOC "The interpreter of make_page.py: Debian's, with its PIL")

function(zorveni_add_page Target)
    cmake_parse_arguments(
        PARSE_ARGV 1 Page "WASM_FILE"
        "OUTPUT;TEMPLATE;SCRIPT;MODULE;STYLE;CAPTION_HEADER;ICON;TITLE_PIXELS;BOX" "DEPENDS")
    set(Maker "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make_page.py")
    set(Options "")
    # The linker writes the .wasm with the module's script, so the module target stands for both.
    if(Page_WASM_FILE)
        list(APPEND Options
             --wasm "$<TARGET_FILE_DIR:${Page_MODULE}>/$<TARGET_FILE_BASE_NAME:${Page_MODULE}>.wasm")
    endif()
    foreach(Option STYLE CAPTION_HEADER ICON TITLE_PIXELS BOX)
        if(Page_${Option})
            string(TOLOWER "--${Option}" Flag)
            string(REPLACE "_" "-" Flag "${Flag}")
            list(APPEND Options ${Flag} "${Page_${Option}}")
        endif()
    endforeach()
    add_custom_command(
        OUTPUT "${Page_OUTPUT}"
        COMMAND ${ZORVENI_PAGE_PYTHON} "${Maker}"
                --esbuild ${ZORVENI_ESBUILD}
                --template ${Page_TEMPLATE}
                --script ${Page_SCRIPT}
                --module $<TARGET_FILE:${Page_MODULE}>
                ${Options}
                --output ${Page_OUTPUT}
        DEPENDS ${Page_MODULE} "${Page_TEMPLATE}" "${Page_SCRIPT}" "${Maker}" ${Page_STYLE}
                ${ZORVENI_ESBUILD} ${Page_CAPTION_HEADER} ${Page_ICON} ${Page_TITLE_PIXELS}
                ${Page_BOX} ${Page_DEPENDS}
        COMMENT "Writing the page ${Page_OUTPUT}"
        VERBATIM)
    add_custom_target(${Target} ALL DEPENDS "${Page_OUTPUT}")
    set_target_properties(${Target} PROPERTIES PAGE_FILE "${Page_OUTPUT}")
endfunction()
