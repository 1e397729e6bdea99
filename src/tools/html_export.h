// The source as a syntax-coloured HTML page: text in, page out. The colours come from the same tokenizer and
// token styles as the editor's highlighting, so the page looks like the editor.
#pragma once

#include "editing/token_styles.h"

#include <string>
#include <string_view>

namespace tolvik {

struct HtmlPageStyle {
    std::string title = "File_export_html";
    std::string fontFace = "Courier New";
    int fontPixels = 13;
    int htmlFontSize = 3;
    Rgb textColour{0, 0, 0};
    Rgb background{255, 255, 255}; // the desktop's window colour, given by the caller
};

// A complete HTML 4.01 Transitional document in UTF-8 that shows `source` (UTF-8 bytes as the editor holds them)
// exactly, each token in its colour, inside a preformatted block. "&", "<" and ">" are written as entities, line
// ends as LF. Bytes that cannot stand in such a page (NUL and other control characters except tab, bytes that are
// not valid UTF-8) are shown as U+FFFD.
std::string HtmlPage(std::string_view source, const HtmlPageStyle& style = {});

// Where the save dialog of the export opens and the name it proposes: beside the program, named after its class
// (Main.java: "Main.html"). A text without a file yet: the work folder and "File_export_html".
struct HtmlExportProposal {
    std::string folder; // without trailing "/"
    std::string name;
};
HtmlExportProposal ProposeHtmlExport(const std::string& currentFile, const std::string& workDir);

// The message line once the page has been written to `path`.
std::string HtmlSavedMessage(const std::string& path);

} // namespace tolvik
