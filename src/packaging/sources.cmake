# Sources of src/packaging: the pure logic (no wx header) and the windows.
list(APPEND TOLVIK_CORE_SOURCES
)
list(APPEND TOLVIK_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/packaging_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jar_plus_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/runtime_window.cpp
)
