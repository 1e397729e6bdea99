# The source editor, its styling and completion, the document commands (New, Open, Save) and the copies of unsaved
# text kept against a crash.
tolvik_layer(editing USES foundation settings shared_ui
    LOGIC auto_indent.cpp brace_matching.cpp class_selector_choice.cpp completion_matching.cpp documents.cpp incremental_styling.cpp java_tokenizer.cpp
        line_columns.cpp line_highlighter.cpp recovery.cpp recovery_store.cpp source_analysis.cpp token_styles.cpp
    WINDOWS change_bar.cpp class_selector_completion.cpp completion_popup.cpp editor_actions.cpp editor_keymap.cpp
        java_styler.cpp recovery_keeper.cpp source_editor.cpp)
