# Debugging the pupil's program: the helper's protocol, the variables' texts, the session, its panes and marks.
tolvik_layer(debugging USES foundation settings shared_ui editing running compiling
    LOGIC debug_messages.cpp debug_protocol.cpp value_texts.cpp
    WINDOWS calls_list.cpp debug_pane.cpp debug_session.cpp editor_debug_marks.cpp helper_process.cpp
        variables_panel.cpp)
