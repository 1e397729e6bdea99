// The HTML page of the source, parsed back with Python's HTML parser: well formed, the source shown exactly, each
// token in the colour the editor gives it.
#include "editing/token_styles.h"
#include "foundation/text_lines.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "tools/html_export.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>

namespace tolvik {
namespace {

using testing::TempDir;

// Reads the page as strict UTF-8 and reports, one per line with hex-encoded values: the document type, the title,
// the text inside PRE, each run of text with the style of its SPAN, and every structural error.
const char* const kParser = R"PY(
import sys, html.parser
VOID = {"meta", "basefont", "br", "link", "img", "hr", "base", "param", "col", "area", "input"}
class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.errors, self.runs = [], [], []
        self.doctype, self.title = "", ""
    def handle_decl(self, decl):
        self.doctype = decl
    def handle_starttag(self, tag, attrs):
        if tag not in VOID:
            self.stack.append((tag, dict(attrs)))
    def handle_startendtag(self, tag, attrs):
        self.errors.append("self-closing " + tag)
    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1][0] != tag:
            self.errors.append("unexpected end " + tag)
        else:
            self.stack.pop()
    def handle_data(self, data):
        tags = [tag for tag, _ in self.stack]
        if tags[-1:] == ["title"]:
            self.title += data
        elif "pre" in tags:
            style = "-"
            for tag, attrs in self.stack:
                if tag == "span":
                    style = attrs.get("style", "")
            self.runs.append((style, data))
        elif data.strip():
            self.errors.append("text outside pre: " + data)
    def handle_comment(self, data):
        self.errors.append("comment")
page = Page()
page.feed(open(sys.argv[1], encoding="utf-8", errors="strict").read())
page.close()
if page.stack:
    page.errors.append("unclosed " + " ".join(tag for tag, _ in page.stack))
hexed = lambda text: text.encode("utf-8").hex() or "-"
print("doctype", hexed(page.doctype))
print("title", hexed(page.title))
for style, data in page.runs:
    print("run", hexed(style), hexed(data))
for error in page.errors:
    print("error", hexed(error))
)PY";

// Turns one hex token from the script back into bytes, for example "3c26" into "<&". The script
// prints "-" for empty text so that every record still has a token to read. The loop's i + 1 <
// size bound drops an odd trailing digit.
std::string FromHex(const std::string& hex)
{
    if (hex == "-")
        return {};
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

struct ParsedPage {
    std::string doctype;
    std::string title;
    // Built by joining the data of every run in order, so it equals what a browser would show
    // inside PRE.
    std::string text; // everything inside PRE, entities resolved
    std::vector<std::pair<std::string, std::string>> runs; // (SPAN style, text)
    std::vector<std::string> errors;
};

// Writes the script and the page into a temporary folder that lives until the function returns,
// runs python3 on them, and rebuilds the report from the script's output.
ParsedPage ParseBack(const std::string& page)
{
    TempDir dir;
    const std::string script = dir.Write("parse.py", kParser);
    const std::string file = dir.Write("page.html", page);
    ParsedPage parsed;
    const testing::ToolResult run = testing::RunTool({"python3", script, file}, {"", "", true, false});
    // Status 127 is returned as an error entry instead of an exception, so the callers' checks on
    // an empty error list fail with a readable reason.
    if (run.status == 127) {
        parsed.errors.push_back("python3 could not be started");
        return parsed;
    }
    const std::string& output = run.output;
    // A non-zero status still lets the output be parsed, so partial records and the failure text
    // show together.
    if (run.status != 0)
        parsed.errors.push_back("the parser failed: " + output);
    std::istringstream lines(output);
    std::string kind, first, second;
    // Each record is a kind word followed by hex tokens, which never contain spaces, so stream
    // extraction splits them safely. A "run" record has two tokens, while doctype, title and error
    // records have one. Any other kind, including "error", goes into errors.
    while (lines >> kind) {
        if (kind == "run") {
            lines >> first >> second;
            parsed.runs.emplace_back(FromHex(first), FromHex(second));
            parsed.text += FromHex(second);
        } else {
            lines >> first;
            if (kind == "doctype")
                parsed.doctype = FromHex(first);
            else if (kind == "title")
                parsed.title = FromHex(first);
            else
                parsed.errors.push_back(FromHex(first));
        }
    }
    return parsed;
}

// Builds the exact style text expected on a SPAN, with uppercase hex and no trailing semicolon.
// For example, red 0x12, green 0xAB and blue 0x00 give "color: #12AB00", which is 14 characters
// and fits the 32-byte buffer.
std::string ColourStyle(TokenKind kind)
{
    const Rgb colour = StyleOf(kind).colour;
    char text[32];
    std::snprintf(text, sizeof text, "color: #%02X%02X%02X", colour.r, colour.g, colour.b);
    return text;
}

TEST(HtmlExport, PageIsWellFormedAndShowsTheSourceExactly)
{
    // Each case gives the text expected back from the parser. CR LF and a lone CR both become LF,
    // and NUL or bytes that are not UTF-8 become U+FFFD (EF BF BD). The script reads the page as
    // strict UTF-8, so a raw invalid byte would make the parse fail.
    const struct {
        std::string name;
        std::string source;
        std::string shown;
    } cases[] = {
        {"entities", "if (a < b && c > d) x = \"<&>\";\n", "if (a < b && c > d) x = \"<&>\";\n"},
        {"entity look-alikes", "s = \"&amp; &lt; &#60;\";", "s = \"&amp; &lt; &#60;\";"},
        {"quotes", "char q = '\"'; String s = \"it's\";\n", "char q = '\"'; String s = \"it's\";\n"},
        {"end of pre in a string", "String s = \"</pre></code></body>\"; // </html>\n",
            "String s = \"</pre></code></body>\"; // </html>\n"},
        {"Cyrillic and tabs", "\t// Привет, мир\n\tString имя = \"Ёж\";\n",
            "\t// Привет, мир\n\tString имя = \"Ёж\";\n"},
        {"CR LF", "class A {\r\n}\r\n", "class A {\n}\n"},
        {"lone CR", "a\rb", "a\nb"},
        {"leading empty line", "\n\nint x;", "\n\nint x;"},
        {"empty", "", ""},
        {"comment over lines", "/* a < b\n * c & d */ int x;", "/* a < b\n * c & d */ int x;"},
        {"NUL and bytes that are not UTF-8", std::string("a\0b \"\xE9t\xE9\" \xC3", 11),
            "a\xEF\xBF\xBD"
            "b \"\xEF\xBF\xBDt\xEF\xBF\xBD\" \xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedPage parsed = ParseBack(HtmlPage(c.source));
        // Comparing with an empty vector makes gtest print every structural error when the check
        // fails.
        EXPECT_EQ(parsed.errors, std::vector<std::string>{});
        EXPECT_EQ(parsed.text, c.shown);
        // The title is the same fixed text whatever the source is, and it matches the name
        // proposed for a text that was never saved.
        EXPECT_EQ(parsed.title, "File_export_html");
    }
}

TEST(HtmlExport, DocumentCarriesTypeCharsetFontAndColours)
{
    HtmlPageStyle style;
    // A background other than the default shows that the style reaches the bgcolor attribute.
    style.background = {0xF0, 0xEE, 0xE9};
    const std::string page = HtmlPage("int x;\n", style);
    const ParsedPage parsed = ParseBack(page);
    EXPECT_EQ(parsed.doctype,
        "DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\"");
    // These checks search the raw page, because the parser's report keeps no meta, body or
    // basefont attributes.
    for (const std::string expected : {
             "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">",
             "<body text=\"#000000\" bgcolor=\"#F0EEE9\">",
             "<basefont size=\"3\">",
             "font-family: 'Courier New', monospace; font-size: 13px",
         })
        EXPECT_NE(page.find(expected), std::string::npos) << expected;
}

TEST(HtmlExport, EveryTokenHasTheEditorsColour)
{
    // The source holds one token of each coloured kind, plus names and an operator that must stay
    // plain.
    const std::string source = "@Override public int f() { return 42 + x; } // done\n/** doc */ String s = \"x\";";
    const ParsedPage parsed = ParseBack(HtmlPage(source));
    ASSERT_EQ(parsed.errors, std::vector<std::string>{});
    const struct {
        std::string text;
        TokenKind kind;
    } expected[] = {
        {"@Override", TokenKind::Annotation},
        {"public", TokenKind::Keyword},
        {"return", TokenKind::Keyword},
        {"42", TokenKind::Number},
        {"// done", TokenKind::Comment},
        {"/** doc */", TokenKind::DocComment},
        {"\"x\"", TokenKind::String},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.text);
        // A token is found only if some run's text equals it exactly, so the export must wrap each
        // token in its own SPAN and must not merge it with its neighbours.
        const auto run
            = std::find_if(parsed.runs.begin(), parsed.runs.end(), [&](const auto& r) { return r.second == e.text; });
        ASSERT_NE(run, parsed.runs.end());
        EXPECT_EQ(run->first, ColourStyle(e.kind));
    }
    // Names and operators keep the default text colour: no SPAN around them.
    for (const auto& run : parsed.runs) {
        const bool plain
            = run.second.find("String") != std::string::npos || run.second.find(" + x") != std::string::npos;
        // The "-" style is what the script records for text that is inside no SPAN at all.
        EXPECT_TRUE(!plain || run.first == "-") << run.second;
    }
}

// The proposed folder is the current file's folder without its trailing slash, and root stays "/".
// The name swaps the extension for .html. Text that was never saved falls back to the work folder,
// trimmed the same way, and the fixed default name.
TEST(HtmlExport, SaveDialogProposesThePageBesideTheProgram)
{
    const struct {
        const char* currentFile;
        const char* workDir;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/home/ученик/задачи/Main.java", "/home/ученик/задачи/", "/home/ученик/задачи", "Main.html"},
        {"/home/u/Задача2.java", "/tmp/", "/home/u", "Задача2.html"}, {"/Main.java", "/", "/", "Main.html"},
        {"/home/u/notes.txt", "/home/u/", "/home/u", "notes.html"},
        {"", "/home/u/work/", "/home/u/work", "File_export_html"}, // a text never saved
    };
    for (const auto& c : cases) {
        const HtmlExportProposal proposal = ProposeHtmlExport(c.currentFile, c.workDir);
        EXPECT_EQ(proposal.folder, c.folder) << c.currentFile;
        EXPECT_EQ(proposal.name, c.name) << c.currentFile;
    }
}

} // namespace
} // namespace tolvik
