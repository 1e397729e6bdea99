// A class or JAR counts as the program only when it is at least as new as the saved source.
#include "running/freshness.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tolvik {
namespace {

namespace fs = std::filesystem;

TEST(Freshness, BuiltFileMustExistAndBeAtLeastAsNewAsTheSource)
{
    testing::TempDir dir;
    const std::string source = dir.Write("Main.java", "class Main {}\n");
    const std::string built = dir.Write("Main.class", "bytes");
    const auto at = [](const std::string& path, int secondsFromNow) {
        fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(secondsFromNow));
    };
    const struct {
        const char* name;
        int sourceAge;
        int builtAge;
        bool fresh;
    } cases[] = {
        {"compiled after the last save", -10, -5, true},
        {"saved after the compile", -5, -10, false},
        {"same moment", -5, -5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        at(source, c.sourceAge);
        at(built, c.builtAge);
        EXPECT_EQ(IsBuiltFromCurrentSource(built, source), c.fresh);
    }
    EXPECT_FALSE(IsBuiltFromCurrentSource(dir / "Missing.class", source));
    EXPECT_FALSE(IsBuiltFromCurrentSource(dir.Path(), source)); // a folder is not a class file
    EXPECT_TRUE(IsBuiltFromCurrentSource(built, dir / "Unsaved.java"));
}

} // namespace
} // namespace tolvik
