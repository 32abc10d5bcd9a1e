# The field's text rendering and the program's own texts rendered at build time, include()d
# from window/CMakeLists.txt before zorveni_window is made.
#
# Targets:   zorveni_text_mask         static library: TextMaskFont(), RenderTextMask(),
#                                      PaintTextMask()
#            zorveni_text_mask_tool    build-time tool writing the table of rendered texts
#            zorveni_text_mask_table   (ALL) runs the tool
# Variables: ZORVENI_PRERENDERED_TEXTS the generated source: add it to the library that
#                                      shows the texts

add_library(zorveni_text_mask STATIC
    ${CMAKE_CURRENT_LIST_DIR}/text_mask.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_mask.h)
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH ZORVENI_SOURCE_ROOT)
target_include_directories(zorveni_text_mask PUBLIC ${ZORVENI_SOURCE_ROOT})
target_link_libraries(zorveni_text_mask PUBLIC Qt6::Gui PRIVATE zorveni_warnings)

add_executable(zorveni_text_mask_tool ${CMAKE_CURRENT_LIST_DIR}/text_mask_tool.cpp)
target_link_libraries(zorveni_text_mask_tool PRIVATE zorveni_text_mask duel zorveni_warnings)
# Neither declares a QObject.
set_target_properties(zorveni_text_mask zorveni_text_mask_tool PROPERTIES AUTOMOC OFF)

set(ZORVENI_PRERENDERED_TEXTS "${CMAKE_CURRENT_BINARY_DIR}/prerendered_texts.cpp")
add_custom_command(
    OUTPUT "${ZORVENI_PRERENDERED_TEXTS}"
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:zorveni_text_mask_tool> "${ZORVENI_PRERENDERED_TEXTS}"
    DEPENDS zorveni_text_mask_tool
    COMMENT "Rendering the program's texts"
    VERBATIM)
add_custom_target(zorveni_text_mask_table ALL DEPENDS "${ZORVENI_PRERENDERED_TEXTS}")
