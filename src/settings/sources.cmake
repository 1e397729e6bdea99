# The application state, jdk.ini and the other settings files, and where they are read and written.
tolvik_layer(settings USES foundation
    LOGIC app_state.cpp config.cpp config_places.cpp startup.cpp work_folder.cpp)
