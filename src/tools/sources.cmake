# Utilities and help: settings, the keyword lists, HTML export, the cheat sheet, About and Author.
tolvik_layer(tools USES foundation settings shared_ui editing running classroom
    LOGIC cheat_sheet.cpp html_export.cpp jdk_choice.cpp keyword_list.cpp option_lists.cpp
    WINDOWS about_window.cpp author_window.cpp keyword_editor_window.cpp settings_window.cpp version_query.cpp)
