// Makes the Java cheat sheet delivered beside the editor from its text source: A4 pages laid out with Pango and
// written as PDF by cairo. Code is coloured by the editor's own tokenizer and colours, so it looks as it does in
// the editor. Usage: make_cheatsheet SOURCE.txt OUTPUT.pdf
#include "editing/java_tokenizer.h"
#include "editing/token_styles.h"
#include "sheet_markup.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <pango/pangocairo.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvik {
namespace {

// A4 in points: 595.276 × 841.89. With 42-point margins on both sides, kWidth is 511.276 points,
// and every piece is drawn at x = kLeft across that width.
constexpr double kPageWidth = 595.276; // A4, in points
constexpr double kPageHeight = 841.89;
constexpr double kLeft = 42;
constexpr double kTop = 44;
// The flow runs from 44 to 787.89, so a page holds 743.89 points of pieces. DrawFooter draws its
// rule at 797.89 and its text at 801.89, below this limit.
constexpr double kBottom = kPageHeight - 54; // the flow ends here; the footer stands below
constexpr double kWidth = kPageWidth - 2 * kLeft;

// Pango font description strings: the family, an optional style and the size in points. Sizes
// equal device units because the contexts use a resolution of 72.
const char* const kTextFont = "DejaVu Sans 9.5";
const char* const kTableFont = "DejaVu Sans 9";
const char* const kTableHeaderFont = "DejaVu Sans Bold 9";
const char* const kCodeFont = "DejaVu Sans Mono 8.5";
const char* const kInlineCodeFont = "DejaVu Sans Mono 8.8";
const char* const kInlineCodeColour = "#7A2E00";

// Components from 0 to 1, as cairo_set_source_rgb takes them.
struct Colour {
    double r, g, b;
};
const Colour kInk{0.1, 0.1, 0.1};
const Colour kHeading{0.1, 0.27, 0.52};
const Colour kMuted{0.42, 0.42, 0.42};
const Colour kCodeBackground{0.955, 0.955, 0.94};
const Colour kCodeBar{0.72, 0.76, 0.82};
const Colour kTableHeader{0.87, 0.91, 0.96};
const Colour kTableStripe{0.965, 0.965, 0.965};
const Colour kRule{0.78, 0.78, 0.78};

void SetColour(cairo_t* cr, Colour c)
{
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

void FillRectangle(cairo_t* cr, double x, double y, double width, double height, Colour c)
{
    SetColour(cr, c);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
}

void HorizontalRule(cairo_t* cr, double y, double x, double width, double thickness, Colour c)
{
    SetColour(cr, c);
    cairo_set_line_width(cr, thickness);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + width, y);
    cairo_stroke(cr);
}

using Layout = std::shared_ptr<PangoLayout>;

// A piece of the page flow; pieces are never split across pages.
struct Piece {
    // Height in points, measured once when the piece is made. Paginate relies on it, and draw must
    // not paint below y + height or it overlaps the next piece.
    double height = 0;
    // Margins collapse: a Section (spaceBefore 16) after a Paragraph (spaceAfter 5) stands 16
    // below it, not 21.
    double spaceBefore = 0; // the larger of this and the previous piece's spaceAfter separates them
    double spaceAfter = 0;
    bool keepWithNext = false; // moves to the next page together with the piece after it
    std::string outline; // a heading's text for the PDF's bookmarks
    // 0 means no bookmark. In MakeSheet, level 2 entries hang under the last level 1 entry placed
    // before them.
    int outlineLevel = 0; // 1: section, 2: subsection
    // Called with the top of the piece on its page. The closures hold their layouts by shared_ptr,
    // so the layouts live as long as the piece.
    std::function<void(cairo_t*, double y)> draw;
};

// Turns parsed blocks into pieces in document order and measures them with its own Pango context;
// Paginate then places the pieces and MakeSheet calls their draw functions on the same cairo
// context.
class SheetMaker {
public:
    // The context is made from the target cairo context, so text is measured with the same font
    // setup it is later drawn with.
    explicit SheetMaker(cairo_t* cr)
        : context_(pango_cairo_create_context(cr), g_object_unref)
    {
        // Sizes in points: one device unit of the PDF surface is one point.
        pango_cairo_context_set_resolution(context_.get(), 72);
    }

    void Add(const SheetBlock& block);
    const std::vector<Piece>& Pieces() const { return pieces_; }
    const std::string& Title() const { return title_; }

private:
    Layout MakeLayout(const std::string& markup, const char* font, double width, PangoWrapMode wrap) const;
    void AddText(const SheetBlock& block, const char* font, Colour colour, Piece piece);
    void AddItem(const SheetBlock& block);
    void AddCode(const SheetBlock& block);
    void AddTable(const SheetBlock& block);

    std::shared_ptr<PangoContext> context_;
    std::vector<Piece> pieces_;
    // Set by the Title block. With several Title blocks the last one wins, and with none it stays
    // empty. It serves as the PDF title and as the footer text.
    std::string title_;
};

// Logical extents are in Pango units; dividing by PANGO_SCALE gives points.
double HeightOf(const Layout& layout)
{
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    return static_cast<double>(logical.height) / PANGO_SCALE;
}

double WidthOf(const Layout& layout)
{
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

// The layout's top left corner goes at (x, y), so y is the top of the text, not its baseline.
void Show(cairo_t* cr, const Layout& layout, double x, double y, Colour colour)
{
    SetColour(cr, colour);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout.get());
}

// Pango markup for one code line, each token in its editor colour. `state` carries comments across lines.
std::string CodeMarkup(const std::string& line, LexState& state)
{
    // TokenizeLine returns the state at the end of the line, so a comment opened on one line still
    // colours the next. AddCode starts a fresh Code state for each block.
    std::vector<TokenSpan> spans;
    state = TokenizeLine(line, state, spans);
    // A code line that is too long wraps at any character, without the hyphen Pango would put there.
    std::string markup = "<span insert_hyphens=\"false\">";
    for (const TokenSpan& span : spans) {
        // Spans are byte ranges of `line`. Each one is escaped so that code such as
        // `List<Map<...>>` does not break the markup.
        const std::string text = EscapeMarkup(std::string_view(line).substr(span.start, span.length));
        const TokenStyle style = StyleOf(span.kind);
        if (!style.hasColour) {
            markup += text;
            continue;
        }
        // '#' plus six hex digits plus the terminator. For example, components 122, 46 and 0 give
        // "#7A2E00".
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%02X%02X%02X", style.colour.r, style.colour.g, style.colour.b);
        markup += std::string("<span foreground=\"") + colour + "\">" + text + "</span>";
    }
    return markup + "</span>";
}

// The markup is parsed first so that invalid markup throws with Pango's message and the markup
// itself. That exception ends MakeSheet, which then removes the partial file.
Layout SheetMaker::MakeLayout(const std::string& markup, const char* font, double width, PangoWrapMode wrap) const
{
    GError* error = nullptr;
    if (!pango_parse_markup(markup.c_str(), -1, 0, nullptr, nullptr, nullptr, &error)) {
        const std::string message = error->message;
        g_error_free(error);
        throw std::runtime_error("bad markup (" + message + "): " + markup);
    }
    Layout layout(pango_layout_new(context_.get()), g_object_unref);
    PangoFontDescription* description = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout.get(), description);
    pango_font_description_free(description);
    // A width of 0 or less leaves the layout unwrapped. AddItem and AddTable use this to measure a
    // natural one-line width.
    if (width > 0) {
        pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), wrap);
    }
    pango_layout_set_markup(layout.get(), markup.c_str(), -1);
    return layout;
}

// `piece` arrives with its spacing and outline already set by Add; this fills in only the height
// and the draw function.
void SheetMaker::AddText(const SheetBlock& block, const char* font, Colour colour, Piece piece)
{
    const Layout layout
        = MakeLayout(InlineMarkup(block.text, kInlineCodeFont, kInlineCodeColour), font, kWidth, PANGO_WRAP_WORD_CHAR);
    const double textHeight = HeightOf(layout);
    const bool ruled = block.kind == SheetBlockKind::Section;
    // A section heading gets 4 extra points: its rule lies 2 points below the text and is 0.8
    // thick.
    piece.height = textHeight + (ruled ? 4 : 0);
    piece.draw = [layout, colour, ruled, textHeight](cairo_t* cr, double y) {
        Show(cr, layout, kLeft, y, colour);
        if (ruled)
            HorizontalRule(cr, y + textHeight + 2, kLeft, kWidth, 0.8, kHeading);
    };
    pieces_.push_back(std::move(piece));
}

// The bullet sits at kLeft + 4 and the text wraps within kWidth - 14 from kLeft + 14. The height
// comes from the text alone, since the bullet is a single line in the same font.
void SheetMaker::AddItem(const SheetBlock& block)
{
    constexpr double indent = 14;
    const Layout bullet = MakeLayout("•", kTextFont, 0, PANGO_WRAP_WORD);
    const Layout text = MakeLayout(
        InlineMarkup(block.text, kInlineCodeFont, kInlineCodeColour), kTextFont, kWidth - indent, PANGO_WRAP_WORD_CHAR);
    Piece piece;
    piece.height = HeightOf(text);
    piece.spaceBefore = 1.5;
    piece.spaceAfter = 1.5;
    piece.draw = [bullet, text](cairo_t* cr, double y) {
        Show(cr, bullet, kLeft + 4, y, kHeading);
        Show(cr, text, kLeft + indent, y, kInk);
    };
    pieces_.push_back(std::move(piece));
}

// Each code line becomes its own piece, so a long block can break between lines. The inner gaps
// are 0, so the per-line backgrounds join into one band, and the 4-point pad is added only above
// the first line and below the last.
void SheetMaker::AddCode(const SheetBlock& block)
{
    constexpr double pad = 4;
    constexpr double indent = 9;
    LexState state = LexState::Code;
    const std::size_t count = block.lines.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Layout layout
            = MakeLayout(CodeMarkup(block.lines[i], state), kCodeFont, kWidth - indent - 4, PANGO_WRAP_CHAR);
        const double top = i == 0 ? pad : 0;
        const double bottom = i + 1 == count ? pad : 0;
        Piece piece;
        piece.height = top + HeightOf(layout) + bottom;
        piece.spaceBefore = i == 0 ? 4 : 0;
        piece.spaceAfter = i + 1 == count ? 7 : 0;
        // No single line of a block alone at the foot or the head of a page.
        piece.keepWithNext = i + 1 < count && (i == 0 || i + 2 == count);
        piece.draw = [layout, top, height = piece.height](cairo_t* cr, double y) {
            FillRectangle(cr, kLeft, y, kWidth, height, kCodeBackground);
            FillRectangle(cr, kLeft, y, 2, height, kCodeBar);
            Show(cr, layout, kLeft + indent, y + top, kInk);
        };
        pieces_.push_back(std::move(piece));
    }
}

// Needs at least one row, and every row needs at least as many cells as the first, because cells
// are indexed up to that count.
void SheetMaker::AddTable(const SheetBlock& block)
{
    constexpr double padX = 4;
    constexpr double padY = 2.5;
    const std::size_t columns = block.rows.front().size();
    auto cellMarkup = [](const std::string& cell) { return InlineMarkup(cell, kInlineCodeFont, kInlineCodeColour); };
    auto cellFont = [](std::size_t row) { return row == 0 ? kTableHeaderFont : kTableFont; };

    // Every column but the last is as wide as its widest cell, together at most 70 % of the width; the last
    // column takes the rest and wraps.
    std::vector<double> widths(columns, 0);
    // Natural one-line widths plus padding on both sides. The last column is left out here, since
    // it gets whatever width remains.
    for (std::size_t r = 0; r < block.rows.size(); ++r)
        for (std::size_t c = 0; c + 1 < columns; ++c)
            widths[c] = std::max(widths[c],
                WidthOf(MakeLayout(cellMarkup(block.rows[r][c]), cellFont(r), 0, PANGO_WRAP_WORD)) + 2 * padX);
    double fixed = 0;
    for (std::size_t c = 0; c + 1 < columns; ++c)
        fixed += widths[c];
    // Example with two columns and a widest first cell of 400: the limit is 357.89, so that column
    // shrinks to 357.89 and the last gets 153.38. With one column the limit is 0 and nothing
    // scales, so the column takes the full width.
    const double limit = columns > 1 ? 0.7 * kWidth : 0;
    if (fixed > limit) {
        for (std::size_t c = 0; c + 1 < columns; ++c)
            widths[c] *= limit / fixed;
        fixed = limit;
    }
    widths[columns - 1] = kWidth - fixed;

    for (std::size_t r = 0; r < block.rows.size(); ++r) {
        std::vector<Layout> cells;
        // A row is as tall as its tallest wrapped cell.
        double height = 0;
        for (std::size_t c = 0; c < columns; ++c) {
            cells.push_back(
                MakeLayout(cellMarkup(block.rows[r][c]), cellFont(r), widths[c] - 2 * padX, PANGO_WRAP_WORD_CHAR));
            height = std::max(height, HeightOf(cells.back()));
        }
        Piece piece;
        piece.height = height + 2 * padY;
        piece.spaceBefore = r == 0 ? 4 : 0;
        piece.spaceAfter = r + 1 == block.rows.size() ? 7 : 0;
        // The header row is bound to the first data row, so a header never ends a page alone.
        piece.keepWithNext = r == 0;
        // Header blue, then white for odd rows and grey for even ones: row 1 is white, row 2 grey.
        const Colour background = r == 0 ? kTableHeader : r % 2 == 0 ? kTableStripe : Colour{1, 1, 1};
        piece.draw = [cells, widths, background, height = piece.height](cairo_t* cr, double y) {
            FillRectangle(cr, kLeft, y, kWidth, height, background);
            double x = kLeft;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                Show(cr, cells[c], x + padX, y + padY, kInk);
                x += widths[c];
            }
            // A thin rule under every row, the header included.
            HorizontalRule(cr, y + height, kLeft, kWidth, 0.4, kRule);
        };
        pieces_.push_back(std::move(piece));
    }
}

// Sets the spacing, keep and outline rules for each kind of block, then hands over to the builder
// for that kind.
void SheetMaker::Add(const SheetBlock& block)
{
    Piece piece;
    switch (block.kind) {
    case SheetBlockKind::Title:
        title_ = block.text;
        piece.spaceAfter = 4;
        piece.keepWithNext = true;
        AddText(block, "DejaVu Sans Bold 20", kHeading, piece);
        break;
    case SheetBlockKind::Subtitle:
        piece.spaceAfter = 6;
        AddText(block, "DejaVu Sans 9.5", kMuted, piece);
        break;
    case SheetBlockKind::Section:
        piece.spaceBefore = 16;
        piece.spaceAfter = 6;
        piece.keepWithNext = true;
        piece.outline = block.text;
        piece.outlineLevel = 1;
        AddText(block, "DejaVu Sans Bold 14", kHeading, piece);
        break;
    case SheetBlockKind::Subsection:
        piece.spaceBefore = 10;
        piece.spaceAfter = 4;
        piece.keepWithNext = true;
        piece.outline = block.text;
        piece.outlineLevel = 2;
        AddText(block, "DejaVu Sans Bold 11", kInk, piece);
        break;
    case SheetBlockKind::Paragraph:
        piece.spaceBefore = 3;
        piece.spaceAfter = 5;
        // A paragraph ending in ':' introduces the next block, so it moves to the next page
        // together with it.
        piece.keepWithNext = !block.text.empty() && block.text.back() == ':'; // it introduces what follows
        AddText(block, kTextFont, kInk, piece);
        break;
    case SheetBlockKind::Item:
        AddItem(block);
        break;
    case SheetBlockKind::Code:
        AddCode(block);
        break;
    case SheetBlockKind::Table:
        AddTable(block);
        break;
    }
}

// Points into the maker's pieces vector. It stays valid only while that vector is neither changed
// nor destroyed.
struct Placed {
    const Piece* piece;
    double y;
};

double Gap(const Piece& before, const Piece& after)
{
    return std::max(before.spaceAfter, after.spaceBefore);
}

// Pieces on pages, top to bottom. A piece that keeps with the next one moves to a new page when the chain of
// such pieces does not fit below it, unless the chain is longer than a page.
std::vector<std::vector<Placed>> Paginate(const std::vector<Piece>& pieces)
{
    // Starts with one empty page, so an empty piece list gives a single page with only its footer.
    std::vector<std::vector<Placed>> pages(1);
    double y = kTop;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        double chain = piece.height;
        // Sums the run of pieces tied by keepWithNext, including the first one that is not tied.
        // For example, a Section of height 20 followed by a Paragraph of height 30 gives 20 +
        // max(6, 3) + 30 = 56.
        for (std::size_t j = i; pieces[j].keepWithNext && j + 1 < pieces.size(); ++j)
            chain += Gap(pieces[j], pieces[j + 1]) + pieces[j + 1].height;
        // A chain taller than a page would never fit, so only the piece's own height decides
        // whether it moves.
        if (chain > kBottom - kTop)
            chain = piece.height;
        if (piece.height > kBottom - kTop)
            std::fprintf(stderr, "make_cheatsheet: a piece is taller than a page and runs over its foot\n");

        // Pieces at the top of a page get no gap: their spaceBefore counts only between pieces.
        double gap = pages.back().empty() ? 0 : Gap(*pages.back().back().piece, piece);
        // A new page opens only when the current one already holds pieces. An oversized piece
        // therefore stays on its page and runs over the foot rather than making empty pages.
        if (!pages.back().empty() && y + gap + chain > kBottom) {
            pages.emplace_back();
            y = kTop;
            gap = 0;
        }
        pages.back().push_back({&piece, y + gap});
        y += gap + piece.height;
    }
    return pages;
}

// One layout is reused for the title and for the page number; the number is right-aligned by
// measuring its width. `page` counts from 1.
void DrawFooter(cairo_t* cr, PangoContext* context, const std::string& title, std::size_t page, std::size_t pages)
{
    constexpr double y = kPageHeight - 40;
    HorizontalRule(cr, y - 4, kLeft, kWidth, 0.5, kRule);
    Layout layout(pango_layout_new(context), g_object_unref);
    PangoFontDescription* description = pango_font_description_from_string("DejaVu Sans 7.5");
    pango_layout_set_font_description(layout.get(), description);
    pango_font_description_free(description);
    pango_layout_set_text(layout.get(), title.c_str(), -1);
    Show(cr, layout, kLeft, y, kMuted);

    const std::string number = std::to_string(page) + " / " + std::to_string(pages);
    pango_layout_set_text(layout.get(), number.c_str(), -1);
    Show(cr, layout, kLeft + kWidth - WidthOf(layout), y, kMuted);
}

std::string ReadAll(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("cannot read ") + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the PDF to `target`. The file appears only when complete: it is written beside and renamed.
void MakeSheet(const char* sourcePath, const std::string& target)
{
    const std::vector<SheetBlock> blocks = ParseSheet(ReadAll(sourcePath));
    // The PDF is written as TARGET.part and only renamed to TARGET when complete.
    const std::string partial = target + ".part";
    cairo_surface_t* surface = cairo_pdf_surface_create(partial.c_str(), kPageWidth, kPageHeight);
    cairo_t* cr = cairo_create(surface);
    std::string failure;
    // The try block ensures the cairo objects are released and the partial file is removed even
    // when parsing or layout throws.
    try {
        SheetMaker maker(cr);
        for (const SheetBlock& block : blocks)
            maker.Add(block);
        const auto pages = Paginate(maker.Pieces());
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, maker.Title().c_str());
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Tolvik-mini");

        std::shared_ptr<PangoContext> context(pango_cairo_create_context(cr), g_object_unref);
        pango_cairo_context_set_resolution(context.get(), 72);
        // Holds the outline id of the last section heading. A subsection that comes before any
        // section goes under the root.
        int section = CAIRO_PDF_OUTLINE_ROOT;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            for (const Placed& placed : pages[p]) {
                placed.piece->draw(cr, placed.y);
                if (placed.piece->outlineLevel == 0)
                    continue;
                // A destination in cairo's link syntax with coordinates cut to whole points, such
                // as "page=2 pos=[42 44]".
                const std::string destination = "page=" + std::to_string(p + 1) + " pos=["
                    + std::to_string(static_cast<int>(kLeft)) + " " + std::to_string(static_cast<int>(placed.y)) + "]";
                const int parent = placed.piece->outlineLevel == 1 ? CAIRO_PDF_OUTLINE_ROOT : section;
                const int id = cairo_pdf_surface_add_outline(surface, parent, placed.piece->outline.c_str(),
                    destination.c_str(), static_cast<cairo_pdf_outline_flags_t>(0));
                if (placed.piece->outlineLevel == 1)
                    section = id;
            }
            // The footer needs the total page count, which Paginate has already fixed, before
            // cairo_show_page ends the page.
            DrawFooter(cr, context.get(), maker.Title(), p + 1, pages.size());
            cairo_show_page(cr);
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Finishing the surface writes out the rest of the PDF, so write errors appear in its status
    // only after this point.
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    // An earlier exception takes precedence over a cairo error.
    if (failure.empty() && status != CAIRO_STATUS_SUCCESS)
        failure = std::string("cairo: ") + cairo_status_to_string(status);
    // The rename happens only when everything succeeded, so TARGET is either the whole new PDF or
    // left as it was.
    if (failure.empty() && std::rename(partial.c_str(), target.c_str()) != 0)
        failure = "cannot rename " + partial + " to " + target;
    if (!failure.empty()) {
        std::remove(partial.c_str());
        throw std::runtime_error(failure);
    }
}

} // namespace
} // namespace tolvik

int main(int argc, char** argv)
{
    // Exits with 2 for wrong usage and 1 when the sheet could not be made.
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_cheatsheet SOURCE.txt OUTPUT.pdf\n");
        return 2;
    }
    try {
        tolvik::MakeSheet(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_cheatsheet: %s: %s\n", argv[1], error.what());
        return 1;
    }
    return 0;
}
