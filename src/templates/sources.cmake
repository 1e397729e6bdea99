# Sources of src/templates: the pure logic (no wx header) and the windows.
list(APPEND TOLVIK_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/console_class.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_templates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/line_insertion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/project_examples.cpp
    ${CMAKE_CURRENT_LIST_DIR}/snippets.cpp
)
list(APPEND TOLVIK_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/template_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/project_templates_window.cpp
)
