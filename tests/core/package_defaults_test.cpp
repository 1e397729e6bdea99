// The class-wide defaults the Debian package puts in /etc/tolvik-mini: by themselves they change nothing, so an
// installed program starts as a copy without any of these files would, until the teacher edits them.
#include "editing/documents.h"
#include "foundation/file_queries.h"
#include "foundation/text_lines.h"
#include "settings/startup.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

using testing::TempDir;

const std::string kDefaults = std::string(TOLVIK_SOURCE_DIR) + "/packaging/defaults/";

TEST(PackageDefaults, FirstJavaIsTheTemplateNewWritesWithoutOne)
{
    const std::vector<std::string> lines(std::begin(kFirstJavaTemplate), std::end(kFirstJavaTemplate));
    EXPECT_EQ(ReadFileBytes(kDefaults + "first.java"), JoinLines(lines));
}

TEST(PackageDefaults, JdkIniGivesTheSettingsOfAStartWithoutIt)
{
    TempDir without;
    TempDir with;
    with.Write("jdk.ini", ReadFileBytes(kDefaults + "jdk.ini"));
    const AppState plain = PrepareAppState({without / "tolvik-mini-exp", {}, "/"});
    const AppState packaged = PrepareAppState({with / "tolvik-mini-exp", {}, "/"});
    EXPECT_EQ(packaged.JdkDir, plain.JdkDir);
    EXPECT_EQ(packaged.TerminalName, plain.TerminalName);
    EXPECT_EQ(packaged.JavaOptions, plain.JavaOptions);
    EXPECT_EQ(packaged.ShowJavacVersion, plain.ShowJavacVersion);
    EXPECT_EQ(packaged.ShowJavaVersion, plain.ShowJavaVersion);
    EXPECT_EQ(packaged.JavacOptions, plain.JavacOptions);
    // All six lines are there, so that the teacher edits a value rather than counts lines.
    EXPECT_EQ(SplitLines(ReadFileBytes(kDefaults + "jdk.ini")).size(), 6u);
}

} // namespace
} // namespace tolvik
