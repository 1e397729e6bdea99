// What the input/output panel reads of input.txt and output.txt: a file whole, or the beginning of a large one,
// cut where no line or letter is broken.
#include "running/io_panel_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

using testing::TempDir;

TEST(PanelFiles, ALargeFileIsCutAtALineEndOrAWholeLetter)
{
    TempDir dir;
    struct Case {
        const char* label;
        std::string bytes;
        std::size_t limit;
        std::string shown;
        bool cut;
    };
    const std::string letters = "ёёёёё"; // two bytes each
    const std::vector<Case> cases = {
        {"fits", "a\nb\n", 4, "a\nb\n", false},
        {"one byte over, cut at the line end", "abc\ndef\nxy", 9, "abc\ndef\n", true},
        {"no line end near: a letter cut in two goes", letters, 5, "ёё", true},
        {"no line end near: whole letters stay", letters, 4, "ёё", true},
        {"empty", "", 4, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = dir.Write("output.txt", c.bytes);
        const auto text = ReadPanelFile(path, c.limit);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->bytes, c.shown);
        EXPECT_EQ(text->cut, c.cut);
        EXPECT_EQ(text->fileSize, c.bytes.size());
    }
    EXPECT_FALSE(ReadPanelFile(dir / "missing.txt").has_value());
    EXPECT_EQ(CutFileNote("/home/u/output.txt", 3 * 1024 * 1024 + 1),
        "[Файл очень большой (4 МБ), здесь показано только его начало. Весь файл: /home/u/output.txt]\n");
}

} // namespace
} // namespace tolvik
