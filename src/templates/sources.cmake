# Sources of src/templates: the pure logic (no wx header) and the windows.
list(APPEND TOLVIK_CORE_SOURCES
)
list(APPEND TOLVIK_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/template_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/project_templates_window.cpp
)
