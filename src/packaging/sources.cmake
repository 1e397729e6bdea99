# Sources of src/packaging: the pure logic (no wx header) and the windows; and the launcher program.
list(APPEND TOLVIK_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/class_files.cpp
    ${CMAKE_CURRENT_LIST_DIR}/desktop_entry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/desktop_entry_install.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jar_build.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jar_plus_list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/launch_plan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/launch_terminal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/launcher_settings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/packager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/program_kind.cpp
    ${CMAKE_CURRENT_LIST_DIR}/runtime_script.cpp
)
list(APPEND TOLVIK_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/packaging_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window_packaging.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jar_plus_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/runtime_window.cpp
)

# The launchers copied beside finished programs: one source, built twice, staged under the names the copy commands
# look for. The JavaFX one also hands line 3 of init.ini to java.
foreach(kind plain javafx)
    add_executable(tolvik_launcher_${kind} ${CMAKE_SOURCE_DIR}/launcher/main.cpp)
    target_link_libraries(tolvik_launcher_${kind} PRIVATE tolvik_core)
    set_target_properties(tolvik_launcher_${kind} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TOLVIK_STAGE_DIR})
endforeach()
set_target_properties(tolvik_launcher_plain PROPERTIES OUTPUT_NAME "Запуск0")
set_target_properties(tolvik_launcher_javafx PROPERTIES OUTPUT_NAME "Запускfx0")
target_compile_definitions(tolvik_launcher_javafx PRIVATE TOLVIK_LAUNCHER_JAVAFX)
