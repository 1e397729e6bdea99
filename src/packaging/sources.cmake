# Packaging: manifest, JAR, launcher settings and launchers, desktop entry, runtime image.
tolvik_layer(packaging USES foundation settings shared_ui editing running
    LOGIC class_files.cpp desktop_entry.cpp desktop_entry_install.cpp jar_build.cpp jar_plus_list.cpp launch_plan.cpp
        launch_terminal.cpp launcher_settings.cpp packager.cpp runtime_script.cpp
    WINDOWS jar_plus_window.cpp runtime_window.cpp)

# The launchers copied beside finished programs: one source, built twice, staged under the names the copy commands
# look for. The JavaFX one also hands line 3 of init.ini to java.
foreach(kind plain javafx)
    add_executable(tolvik_launcher_${kind} ${CMAKE_SOURCE_DIR}/launcher/main.cpp)
    target_link_libraries(tolvik_launcher_${kind} PRIVATE tolvik_packaging)
    set_target_properties(tolvik_launcher_${kind} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TOLVIK_STAGE_DIR})
endforeach()
set_target_properties(tolvik_launcher_plain PROPERTIES OUTPUT_NAME "Запуск0")
set_target_properties(tolvik_launcher_javafx PROPERTIES OUTPUT_NAME "Запускfx0")
target_compile_definitions(tolvik_launcher_javafx PRIVATE TOLVIK_LAUNCHER_JAVAFX)
