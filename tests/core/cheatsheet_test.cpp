// The cheat sheet staged beside the program is a real PDF: poppler renders it to several A4 pages with text on
// each, and its text holds the Russian sections a pupil looks for.
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "tools/cheat_sheet.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace tolvik {
namespace {

using testing::TempDir;

const std::string kSheet = std::string(TOLVIK_STAGE_DIR) + "/Java-CheatSheet_Edureka1.pdf";

using testing::RunTool;
using testing::ToolResult;

struct GrayImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<unsigned char> pixels; // row by row, one brightness byte a pixel
};

std::uint32_t BigEndian(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

int Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Decodes a non-interlaced 8-bit gray or RGB PNG, the kinds pdftoppm writes, into brightness values (the
// darkest channel of a pixel); nothing when it is another kind.
std::optional<GrayImage> ReadPng(const std::string& bytes)
{
    if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return std::nullopt;
    GrayImage image;
    std::size_t channels = 0;
    std::string compressed;
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = BigEndian(bytes, at);
        const std::string type = bytes.substr(at + 4, 4);
        if (at + 12 + length > bytes.size())
            return std::nullopt;
        const std::string data = bytes.substr(at + 8, length);
        if (type == "IHDR") {
            image.width = BigEndian(data, 0);
            image.height = BigEndian(data, 4);
            channels = data[9] == 0 ? 1 : data[9] == 2 ? 3 : 0; // colour type gray or RGB
            if (data[8] != 8 || data[12] != 0) // bit depth, interlace
                channels = 0;
        } else if (type == "IDAT") {
            compressed += data;
        }
        at += 12 + length;
    }
    if (image.width == 0 || channels == 0)
        return std::nullopt;
    const std::size_t rowBytes = image.width * channels;
    std::vector<unsigned char> raw((rowBytes + 1) * image.height); // each row starts with its filter type
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()) != Z_OK
        || rawSize != raw.size())
        return std::nullopt;

    std::vector<unsigned char> previous(rowBytes, 0);
    std::vector<unsigned char> row(rowBytes);
    for (std::size_t y = 0; y < image.height; ++y) {
        const unsigned char filter = raw[y * (rowBytes + 1)];
        const unsigned char* in = &raw[y * (rowBytes + 1) + 1];
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= channels ? row[i - channels] : 0;
            const int b = previous[i];
            const int c = i >= channels ? previous[i - channels] : 0;
            const int predictions[] = {0, a, b, (a + b) / 2, Paeth(a, b, c)};
            if (filter > 4)
                return std::nullopt;
            row[i] = static_cast<unsigned char>(in[i] + predictions[filter]);
        }
        for (std::size_t x = 0; x < image.width; ++x)
            image.pixels.push_back(*std::min_element(&row[x * channels], &row[x * channels] + channels));
        previous.swap(row);
    }
    return image;
}

TEST(CheatSheetTest, RendersAsSeveralA4PagesWithTextOnEach)
{
    TempDir folder;
    const ToolResult render = RunTool({"pdftoppm", "-r", "50", "-png", kSheet, folder / "page"});
    ASSERT_NE(render.status, 127) << "pdftoppm is missing: install poppler-utils";
    ASSERT_EQ(render.status, 0) << "pdftoppm could not render " << kSheet;

    std::vector<std::string> pages;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        pages.push_back(entry.path().string());
    std::sort(pages.begin(), pages.end());
    ASSERT_GE(pages.size(), 2u);
    for (const std::string& page : pages) {
        SCOPED_TRACE(page);
        const auto image = ReadPng(folder.Read(std::filesystem::path(page).filename().string()));
        ASSERT_TRUE(image.has_value());
        // A4 portrait at 50 dots per inch: 595 x 842 points.
        EXPECT_NEAR(image->width, 413, 1);
        EXPECT_NEAR(image->height, 585, 1);
        const auto dark
            = std::count_if(image->pixels.begin(), image->pixels.end(), [](unsigned char p) { return p < 128; });
        // Text pages have 1.5 % to 3 % dark pixels; a page with only its footer has none.
        EXPECT_GT(dark, static_cast<long>(image->pixels.size() / 200)) << "the page is (nearly) blank";
    }
}

TEST(CheatSheetTest, TextHoldsTheRussianSections)
{
    const ToolResult text = RunTool({"pdftotext", "-enc", "UTF-8", kSheet, "-"});
    ASSERT_NE(text.status, 127) << "pdftotext is missing: install poppler-utils";
    ASSERT_EQ(text.status, 0);
    for (const char* heading :
        {"Шпаргалка по базовой Java-технологии", "Типы данных", "Операторы", "Управляющие конструкции", "Массивы",
            "Строки", "Классы и объекты", "Консольный ввод-вывод", "Файловый ввод-вывод"}) {
        EXPECT_NE(text.output.find(heading), std::string::npos) << heading;
    }
}

// Chromium where it is installed under the name the menu item always used; Debian's desktop viewer otherwise.
TEST(CheatSheetTest, ViewerIsChromiumElseTheDesktopsChoice)
{
    const struct {
        std::vector<std::string> installed;
        std::optional<std::string> viewer;
    } cases[] = {
        {{"chromium-browser", "xdg-open"}, "chromium-browser"},
        {{"chromium", "xdg-open"}, "xdg-open"},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheatSheetViewer([&](const std::string& name) {
            return std::find(c.installed.begin(), c.installed.end(), name) != c.installed.end();
        }),
            c.viewer);
    }
    const std::string message = NoCheatSheetViewerMessage("/opt/t/Java-CheatSheet_Edureka1.pdf");
    EXPECT_NE(message.find("/opt/t/Java-CheatSheet_Edureka1.pdf"), std::string::npos);
}

} // namespace
} // namespace tolvik
