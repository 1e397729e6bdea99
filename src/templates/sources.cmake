# New-file templates, snippets, the console class and the project templates window.
tolvik_layer(templates USES foundation settings shared_ui editing
    LOGIC console_class.cpp file_templates.cpp line_insertion.cpp project_examples.cpp snippets.cpp
    WINDOWS project_templates_window.cpp snippet_insertion.cpp)
