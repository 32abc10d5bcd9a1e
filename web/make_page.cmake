# Build step: the one-file page. Puts the page's style and its own script (minified by the
# esbuild MINIFIER names), the module (its script, and its wasm when that is a file of its own),
# the window's caption and the icon as a data: URL into the page's markup, with a
# Content-Security-Policy that lets in exactly these two scripts and this style, by their
# SHA-256, and the module's wasm, and nothing else: no other script, no request anywhere.
#   cmake -DMINIFIER=/usr/bin/esbuild -DTEMPLATE=... -DPAGE_STYLE=... -DPAGE_SCRIPT=...
#         -DMODULE_SCRIPT=... [-DMODULE_WASM=...] -DCAPTION_HEADER=... -DICON_URL=...
#         -DOUTPUT=... -P make_page.cmake

cmake_minimum_required(VERSION 3.25)

# Hex digits to base64, three bytes at a time: the policy's hashes.
function(hex_to_base64 Hex OutVar)
    set(Alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    string(LENGTH "${Hex}" HexLength)
    set(Base64 "")
    set(At 0)
    while(At LESS HexLength)
        math(EXPR Left "${HexLength} - ${At}")
        if(Left GREATER 6)
            set(Left 6)
        endif()
        string(SUBSTRING "${Hex}" ${At} ${Left} Chunk)
        string(LENGTH "${Chunk}" ChunkLength)
        while(ChunkLength LESS 6)
            string(APPEND Chunk "0")
            string(LENGTH "${Chunk}" ChunkLength)
        endwhile()
        math(EXPR Bits "0x${Chunk}")
        foreach(Shift 18 12 6 0)
            math(EXPR Index "(${Bits} >> ${Shift}) & 63")
            string(SUBSTRING "${Alphabet}" ${Index} 1 Char)
            string(APPEND Base64 "${Char}")
        endforeach()
        if(Left EQUAL 2)
            string(REGEX REPLACE "..$" "==" Base64 "${Base64}")
        elseif(Left EQUAL 4)
            string(REGEX REPLACE ".$" "=" Base64 "${Base64}")
        endif()
        math(EXPR At "${At} + 6")
    endwhile()
    set(${OutVar} "${Base64}" PARENT_SCOPE)
endfunction()

# The page's own script or style as the browser needs it: minified by esbuild (ES5 syntax
# kept for the script, so that older browsers read it too).
function(minify File Loader OutVar)
    set(Target "")
    if(Loader STREQUAL "js")
        set(Target --target=es5)
    endif()
    execute_process(COMMAND "${MINIFIER}" --minify --loader=${Loader} ${Target} --charset=utf8
                            --log-level=warning
                    INPUT_FILE "${File}" OUTPUT_VARIABLE Text RESULT_VARIABLE Failed)
    if(Failed)
        message(FATAL_ERROR "esbuild could not minify ${File}")
    endif()
    string(STRIP "${Text}" Text)
    set(${OutVar} "${Text}" PARENT_SCOPE)
endfunction()

# A CSP source for an inline element's text exactly as it stands between its tags.
function(csp_hash Text OutVar)
    string(SHA256 Hex "${Text}")
    hex_to_base64("${Hex}" Base64)
    set(${OutVar} "'sha256-${Base64}'" PARENT_SCOPE)
endfunction()

file(READ "${TEMPLATE}" Page)
file(READ "${MODULE_SCRIPT}" ModuleScript)
minify("${PAGE_SCRIPT}" js PageScript)
set(PageStyle "")
if(PAGE_STYLE)
    minify("${PAGE_STYLE}" css PageStyle)
endif()
# A module whose wasm is a file of its own gets it as the module's wasmBinary, decoded from
# base64 at once, natively where the browser can: the module then neither fetches it nor
# decodes it in script.
if(MODULE_WASM)
    file(READ "${MODULE_WASM}" WasmHex HEX)
    hex_to_base64("${WasmHex}" WasmBase64)
    string(PREPEND ModuleScript "Module.wasmBinary=(function(s){if(Uint8Array.fromBase64)return Uint8Array.fromBase64(s);var b=atob(s),a=new Uint8Array(b.length);for(var i=0;i<b.length;++i)a[i]=b.charCodeAt(i);return a})(\"${WasmBase64}\");\n")
endif()
foreach(Script IN ITEMS PageScript ModuleScript)
    string(TOLOWER "${${Script}}" Lower)
    string(FIND "${Lower}" "</script" Found)
    if(NOT Found EQUAL -1)
        message(FATAL_ERROR "${Script} holds </script, which would end its element early")
    endif()
endforeach()
string(TOLOWER "${PageStyle}" Lower)
string(FIND "${Lower}" "</style" Found)
if(NOT Found EQUAL -1)
    message(FATAL_ERROR "the style holds </style, which would end its element early")
endif()

# The window's caption, where the program keeps it.
set(Caption "")
if(CAPTION_HEADER)
    file(READ "${CAPTION_HEADER}" Header)
    if(NOT Header MATCHES "inline constexpr std::string_view Caption = \"([^\"]*)\";")
        message(FATAL_ERROR "no Caption in ${CAPTION_HEADER}")
    endif()
    set(Caption "${CMAKE_MATCH_1}")
endif()

if(ICON_URL)
    file(READ "${ICON_URL}" IconHref)
else()
    set(IconHref "data:,")
endif()

csp_hash("${PageScript}" PageScriptHash)
csp_hash("${ModuleScript}" ModuleScriptHash)
csp_hash("${PageStyle}" PageStyleHash)
# 'wasm-unsafe-eval' lets the module compile its own wasm, and only that: eval stays off.
set(Policy "default-src 'none'; script-src ${PageScriptHash} ${ModuleScriptHash} 'wasm-unsafe-eval'; style-src ${PageStyleHash}; img-src data:; base-uri 'none'; form-action 'none'")

# The markup's own fields first: the texts put in after them may hold anything.
string(REPLACE "@CONTENT_SECURITY_POLICY@" "${Policy}" Page "${Page}")
string(REPLACE "@CAPTION@" "${Caption}" Page "${Page}")
string(REPLACE "@ICON_HREF@" "${IconHref}" Page "${Page}")
string(REPLACE "@PAGE_STYLE@" "${PageStyle}" Page "${Page}")
string(REPLACE "@MODULE_SCRIPT@" "${ModuleScript}" Page "${Page}")
string(REPLACE "@PAGE_SCRIPT@" "${PageScript}" Page "${Page}")
file(WRITE "${OUTPUT}" "${Page}")
