# Sources of src/running: the pure logic (no wx header) and the windows.
list(APPEND TOLVIK_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/build_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
    ${CMAKE_CURRENT_LIST_DIR}/error_explanations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/freshness.cpp
    ${CMAKE_CURRENT_LIST_DIR}/io_panel_files.cpp
    ${CMAKE_CURRENT_LIST_DIR}/javac_diagnostics.cpp
    ${CMAKE_CURRENT_LIST_DIR}/process_launcher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/process_object.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scripts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell_quote.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stop_lines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_forms.cpp
)
list(APPEND TOLVIK_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/compile_errors_view.cpp
)
