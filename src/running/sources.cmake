# Compiling and running: scripts, terminals, started programs, javac's errors.
tolvik_layer(running USES foundation settings shared_ui editing
    LOGIC build_commands.cpp capture_header.cpp command_line.cpp compile_tool.cpp error_explanations.cpp freshness.cpp io_panel_files.cpp
        javac_diagnostics.cpp source_tokens.cpp panel_run.cpp process_launcher.cpp process_object.cpp program_kind.cpp run_messages.cpp scripts.cpp
        shell_quote.cpp stop_lines.cpp terminal_choices.cpp error_causes.cpp terminal_forms.cpp answer_comparison.cpp stack_traces.cpp
        kept_output.cpp test_cases.cpp test_check_settings.cpp test_files.cpp test_verdicts.cpp test_work_folders.cpp
    WINDOWS compile_errors_view.cpp limited_run.cpp test_check.cpp test_check_window.cpp)

# The run guard the limited runs start their programs through (run_guard/main.cpp): a program of its own, without
# the editor's libraries, staged beside the editor, where LimitedRun looks for it.
add_executable(tolvik_run_guard ${CMAKE_SOURCE_DIR}/run_guard/main.cpp)
set_target_properties(tolvik_run_guard PROPERTIES OUTPUT_NAME tolvik-run-guard
    RUNTIME_OUTPUT_DIRECTORY ${TOLVIK_STAGE_DIR})
# Every test's run starts it, and the editor waits until it has started the program: without the C++ library to load
# it is there a few milliseconds sooner.
target_link_options(tolvik_run_guard PRIVATE -static-libstdc++ -static-libgcc)
