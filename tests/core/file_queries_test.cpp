// Tests for the questions about what is on disk: reading whole files, and whether files and folders exist.
#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "support/saving_tests.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {
namespace {

using namespace tolvik::testing;

class FileQueriesTest : public ScratchFolderTest { };

TEST_F(FileQueriesTest, ReadFailuresNameThePathAndTheReason)
{
    // The folder supplies the EISDIR case: reading a directory path must fail with that errno's
    // text rather than return bytes.
    ASSERT_EQ(::mkdir(Path("folder").c_str(), 0755), 0);
    struct Case {
        std::string path;
        int err;
    };
    // The third case puts a file inside a missing folder, which must also report ENOENT.
    for (const Case& c :
        {Case{Path("missing.java"), ENOENT}, Case{Path("folder"), EISDIR}, Case{Path("missing/Main.java"), ENOENT}}) {
        SCOPED_TRACE(c.path);
        try {
            ReadFileBytes(c.path);
            ADD_FAILURE() << "no CommandError";
        } catch (const CommandError& e) {
            // The expected message is a fixed Russian prefix, then the path in double quotes, then
            // strerror of the expected errno, so the reason comes from the C library's wording.
            EXPECT_EQ(std::string(e.what()), "Не удалось прочитать файл \"" + c.path + "\": " + std::strerror(c.err));
        }
    }
}

TEST_F(FileQueriesTest, ExistenceChecksFollowLinks)
{
    PutFile(Path("file.java"), "x");
    ASSERT_EQ(::mkdir(Path("folder").c_str(), 0755), 0);
    // Link targets are relative, so each resolves beside its link in the scratch folder, and
    // "nowhere" is never created.
    ASSERT_EQ(::symlink("file.java", Path("to-file").c_str()), 0);
    ASSERT_EQ(::symlink("folder", Path("to-folder").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", Path("dangling").c_str()), 0);
    struct Case {
        std::string name;
        bool file;
        bool folder;
    };
    // A link counts as whatever it points to, and a dangling link counts as neither a file nor a
    // folder, just like a missing name.
    for (const Case& c : {Case{"file.java", true, false}, Case{"folder", false, true}, Case{"to-file", true, false},
             Case{"to-folder", false, true}, Case{"dangling", false, false}, Case{"missing", false, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileExists(Path(c.name)), c.file);
        EXPECT_EQ(DirectoryExists(Path(c.name)), c.folder);
    }
}

} // namespace
} // namespace tolvik
