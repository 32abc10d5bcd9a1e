# zorveni_add_page(<target> OUTPUT <file.html> TEMPLATE <file.html.in> SCRIPT <file.js>
#                  MODULE <emscripten executable target> [WASM_FILE] [STYLE <file.css>]
#                  [CAPTION_HEADER <header>] [ICON_URL <file>] [DEPENDS ...])
# Writes a one-file page at build time (make_page.cmake, with esbuild): the template with the page's
# style, its own script, the module's script (its wasm inside, or with WASM_FILE the module's .wasm
# beside it), the caption and the icon's data: URL (ICON_URL, a file holding it) put into it, under
# a Content-Security-Policy for exactly those. The target's property PAGE_FILE names the page.
find_program(ZORVENI_ESBUILD esbuild DOC "The minifier of the pages' scripts and styles")
if(NOT ZORVENI_ESBUILD)
    message(FATAL_ERROR "esbuild not found: install the Debian package esbuild")
endif()

function(zorveni_add_page Target)
    cmake_parse_arguments(PARSE_ARGV 1 Page "WASM_FILE"
                          "OUTPUT;TEMPLATE;SCRIPT;MODULE;STYLE;CAPTION_HEADER;ICON_URL" "DEPENDS")
    set(Maker "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make_page.cmake")
    # The linker writes the .wasm with the module's script, so the module target stands for both.
    set(Wasm "")
    if(Page_WASM_FILE)
        set(Wasm "-DMODULE_WASM=$<TARGET_FILE_DIR:${Page_MODULE}>/$<TARGET_FILE_BASE_NAME:${Page_MODULE}>.wasm")
    endif()
    add_custom_command(
        OUTPUT "${Page_OUTPUT}"
        COMMAND ${CMAKE_COMMAND}
                -DMINIFIER=${ZORVENI_ESBUILD}
                -DTEMPLATE=${Page_TEMPLATE}
                -DPAGE_STYLE=${Page_STYLE}
                -DPAGE_SCRIPT=${Page_SCRIPT}
                -DMODULE_SCRIPT=$<TARGET_FILE:${Page_MODULE}>
                ${Wasm}
                -DCAPTION_HEADER=${Page_CAPTION_HEADER}
                -DICON_URL=${Page_ICON_URL}
                -DOUTPUT=${Page_OUTPUT}
                -P "${Maker}"
        DEPENDS ${Page_MODULE} "${Page_TEMPLATE}" "${Page_SCRIPT}" "${Maker}" ${Page_STYLE}
                ${ZORVENI_ESBUILD}
                ${Page_CAPTION_HEADER} ${Page_ICON_URL} ${Page_DEPENDS}
        COMMENT "Writing the page ${Page_OUTPUT}"
        VERBATIM)
    add_custom_target(${Target} ALL DEPENDS "${Page_OUTPUT}")
    set_target_properties(${Target} PROPERTIES PAGE_FILE "${Page_OUTPUT}")
endfunction()
