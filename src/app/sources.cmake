# The application: the main window with its menus, toolbar and panels, the commands that wire them to the
# subsystems, and the wx forms of the interfaces the layers below ask through.
tolvik_layer(app USES foundation settings shared_ui editing running compiling cause_finding debugging packaging templates classroom tools
    WINDOWS classroom_commands.cpp clipboard_handover.cpp command_table.cpp debug_commands.cpp editing_aids_commands.cpp exit_signals.cpp gl_switch.cpp glib_start_watcher.cpp
        input_output_panel.cpp locale_setup.cpp main_window.cpp main_window_commands.cpp main_window_menus.cpp main_window_packaging.cpp
        packaging_commands.cpp template_commands.cpp test_check_commands.cpp tolvik_app.cpp tools_commands.cpp wx_ui_services.cpp)
