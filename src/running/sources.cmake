# Compiling and running: scripts, terminals, started programs, javac's errors.
tolvik_layer(running USES foundation settings shared_ui editing
    LOGIC build_commands.cpp command_line.cpp error_explanations.cpp freshness.cpp io_panel_files.cpp
        javac_diagnostics.cpp process_launcher.cpp process_object.cpp program_kind.cpp run_messages.cpp scripts.cpp
        shell_quote.cpp stop_lines.cpp terminal_choices.cpp terminal_forms.cpp
    WINDOWS compile_errors_view.cpp)
