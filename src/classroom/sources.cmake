# The class's hand-ins: a pupil's work copied into the shared folder, and the teacher's table that checks every
# pupil's latest hand-in on the task's tests with the check on tests' engine.
tolvik_layer(classroom USES foundation settings shared_ui editing running
    LOGIC class_table.cpp classroom_settings.cpp drop_folder_check.cpp folder_access.cpp hand_in.cpp sha256.cpp
        task_hand_ins.cpp
    WINDOWS class_check.cpp class_table_window.cpp hand_in_window.cpp)
