# Sources of src/editing: the pure logic (no wx header) and the windows.
list(APPEND TOLVIK_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/class_selector_choice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/completion_matching.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cp1251.cpp
    ${CMAKE_CURRENT_LIST_DIR}/documents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/java_tokenizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/line_columns.cpp
    ${CMAKE_CURRENT_LIST_DIR}/line_highlighter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/source_analysis.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_case.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_lines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/token_styles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/utf8_text.cpp
)
list(APPEND TOLVIK_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/class_selector_completion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/completion_popup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editing_aids_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/source_editor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_keymap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/java_styler.cpp
)
