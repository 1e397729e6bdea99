# Sources of src/app: the pure logic (no wx header) and the windows.
list(APPEND TOLVIK_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/app_state.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config_places.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_io.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paths.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
)
list(APPEND TOLVIK_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window_menus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tolvik_app.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wx_ui_services.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clipboard_handover.cpp
    ${CMAKE_CURRENT_LIST_DIR}/glib_start_watcher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/locale_setup.cpp
)
