// The new-file templates: starting programs that replace the editor's text, and a small complete program (the
// sum of two numbers) that is inserted below the caret's line.
#pragma once

#include <string>
#include <vector>

namespace tolvik {

enum class NewFileTemplate { Sum, Console, Window, JavaFx, InputOutput, Applet };

enum class TemplateUse {
    InsertBelowCaretLine, // the common insertion steps (line_insertion.h)
    ReplaceText, // the template becomes the editor's whole text
};

struct FileTemplate {
    NewFileTemplate id;
    TemplateUse use;
    // The public class the Java compiler wants the file named after (the file name without ".java").
    const char* className;
    // Exact UTF-8 lines: leading and trailing blanks, TAB characters and empty lines belong to the template.
    std::vector<std::string> lines;
};

// The six templates, in the order of the "Создать" menu.
const std::vector<FileTemplate>& FileTemplates();

const FileTemplate& FindFileTemplate(NewFileTemplate id);

} // namespace tolvik
