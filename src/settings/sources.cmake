# The application state, jdk.ini and the other settings files, and where they are read and written.
tolvik_layer(settings USES foundation
    LOGIC app_state.cpp config.cpp config_places.cpp startup.cpp work_folder.cpp)
# The version shown and the places of the installed package, from the top CMakeLists.txt: one source for the
# program and the package.
target_compile_definitions(tolvik_settings PRIVATE TOLVIK_VERSION="${PROJECT_VERSION}"
    TOLVIK_SYSTEM_CONFIG_DIR="${TOLVIK_SYSTEM_CONFIG_DIR}" TOLVIK_INSTALLED_PROGRAM_DIR="${TOLVIK_INSTALLED_PROGRAM_DIR}")
