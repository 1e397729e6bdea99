# Compiling and running: scripts, terminals, started programs, javac's errors.
tolvik_layer(running USES foundation settings shared_ui editing
    LOGIC build_commands.cpp capture_header.cpp command_line.cpp error_explanations.cpp freshness.cpp io_panel_files.cpp
        javac_diagnostics.cpp panel_run.cpp process_launcher.cpp process_object.cpp program_kind.cpp run_messages.cpp scripts.cpp
        shell_quote.cpp stop_lines.cpp terminal_choices.cpp error_causes.cpp terminal_forms.cpp answer_comparison.cpp stack_traces.cpp
        test_cases.cpp test_check_settings.cpp test_verdicts.cpp test_work_folders.cpp
    WINDOWS compile_errors_view.cpp limited_run.cpp test_check.cpp test_check_window.cpp)
