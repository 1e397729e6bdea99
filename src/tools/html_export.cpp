// Writing the HTML page.
#include "tools/html_export.h"

#include "editing/java_tokenizer.h"
#include "editing/source_analysis.h"
#include "foundation/paths.h"
#include "foundation/text_lines.h"
#include "foundation/utf8_text.h"

#include <cstdio>

namespace tolvik {
namespace {

std::string HexColour(Rgb colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r, colour.g, colour.b);
    return text;
}

// Appends the character at `at` escaped for HTML text and gives the position after it. A valid UTF-8 sequence
// is copied whole, even when it runs past the end of the current token.
std::size_t AppendEscaped(std::string& out, std::string_view text, std::size_t at)
{
    const char c = text[at];
    switch (c) {
    case '&':
        out += "&amp;";
        return at + 1;
    case '<':
        out += "&lt;";
        return at + 1;
    case '>':
        out += "&gt;";
        return at + 1;
    case '\t':
    case '\n':
        out += c;
        return at + 1;
    default:
        break;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 0x7F) {
        out += kReplacementCharacter;
        return at + 1;
    }
    const std::size_t length = ValidSequenceLength(text, at);
    if (length == 0) {
        out += kReplacementCharacter;
        return at + 1;
    }
    out.append(text.substr(at, length));
    return at + length;
}

} // namespace

std::string HtmlPage(std::string_view source, const HtmlPageStyle& style)
{
    std::string normalized;
    if (source.find('\r') != std::string_view::npos) {
        normalized = NormalizeLineEnds(source);
        source = normalized;
    }

    std::string page;
    page.reserve(source.size() * 2 + 1024);
    page += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
            "\"http://www.w3.org/TR/html4/loose.dtd\">\n"
            "<html>\n<head>\n"
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n"
            "<meta name=\"generator\" content=\"Tolvik-mini\">\n"
            "<title>";
    for (std::size_t i = 0; i < style.title.size();)
        i = AppendEscaped(page, style.title, i);
    page += "</title>\n</head>\n<body text=\"" + HexColour(style.textColour) + "\" bgcolor=\""
        + HexColour(style.background) + "\">\n";
    // FONT may not stand inside PRE, so the HTML font size goes on BASEFONT and the face and pixel size on PRE.
    page += "<basefont size=\"" + std::to_string(style.htmlFontSize) + "\">\n";
    page += "<pre style=\"font-family: '" + style.fontFace + "', monospace; font-size: "
        + std::to_string(style.fontPixels) + "px; color: " + HexColour(style.textColour) + "\"><code>";

    // The opening tag of each token kind; empty for kinds drawn in the default text colour.
    std::string openTags[kTokenKindCount];
    for (int kind = 0; kind < kTokenKindCount; ++kind) {
        const TokenStyle tokenStyle = StyleOf(static_cast<TokenKind>(kind));
        if (tokenStyle.hasColour)
            openTags[kind] = "<span style=\"color: " + HexColour(tokenStyle.colour) + "\">";
    }
    std::size_t at = 0;
    for (const TokenSpan& span : TokenizeText(source)) {
        const std::size_t end = span.start + span.length;
        if (at >= end)
            continue; // its bytes went out with the character that crossed into it
        const std::string& openTag = openTags[static_cast<int>(span.kind)];
        page += openTag;
        while (at < end)
            at = AppendEscaped(page, source, at);
        if (!openTag.empty())
            page += "</span>";
    }
    page += "</code></pre>\n</body>\n</html>\n";
    return page;
}

HtmlExportProposal ProposeHtmlExport(const std::string& currentFile, const std::string& workDir)
{
    if (currentFile.empty())
        return {WithoutFinalSlashes(workDir), "File_export_html"};
    // Main.java gives Main.html; a file with another ending keeps its name up to the last dot.
    const std::string stem = CutAtLastDot(FileNamePart(currentFile));
    return {DirectoryPart(currentFile), (stem.empty() ? "File_export_html" : stem) + ".html"};
}

std::string HtmlSavedMessage(const std::string& path)
{
    return "HTML сохранён: " + path;
}

} // namespace tolvik
