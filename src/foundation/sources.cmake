# Files, paths, errors, text helpers and conversions, the dialogs interface: what every layer above stands on.
tolvik_layer(foundation
    LOGIC cp1251.cpp file_handles.cpp file_queries.cpp leftovers.cpp metadata_copy.cpp natural_order.cpp own_files.cpp paths.cpp program_lookup.cpp russian_plural.cpp safe_save.cpp save_errors.cpp
        save_names.cpp temp_files.cpp text_case.cpp text_lines.cpp user_folders.cpp utf8_text.cpp)
target_link_libraries(tolvik_foundation PRIVATE PkgConfig::LIBACL)
