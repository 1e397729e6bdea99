# Sources of src/windows: the pure logic (no wx header) and the windows.
list(APPEND TOLVIK_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/cheat_sheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/html_export.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jdk_choice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keyword_list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/option_lists.cpp
)
list(APPEND TOLVIK_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tools_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/secondary_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keyword_editor_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/about_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/author_window.cpp
)
