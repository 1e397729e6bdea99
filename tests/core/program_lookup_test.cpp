// Looking programs up: by their own path or in the folders of a PATH, as the shell finds them.
#include "foundation/paths.h"
#include "foundation/program_lookup.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tolvik {
namespace {

// Runs the test inside `folder` and puts the old current directory back afterwards.
class InFolder {
public:
    // Saves the current directory before switching, so the destructor can return to it even when
    // an expectation fails inside the scope.
    explicit InFolder(const std::string& folder)
        : old_(CurrentDirectory())
    {
        ChangeDirectory(folder);
    }
    // Runs on scope exit, so later tests in the same process start from the directory they expect.
    ~InFolder() { ChangeDirectory(old_); }

private:
    std::string old_;
};

// Sets PATH for the test and puts the old value back afterwards.
class PathVariable {
public:
    explicit PathVariable(const std::string& value)
    {
        // The string getenv points to may be replaced by the setenv below, so it is copied into
        // old_ first.
        const char* old = std::getenv("PATH");
        // Tells an unset PATH from an empty one: the cases show that an empty PATH makes lookup
        // search the current folder.
        hadOld_ = old != nullptr;
        old_ = old ? old : "";
        setenv("PATH", value.c_str(), 1);
    }
    ~PathVariable()
    {
        // Restores the exact earlier state. Setting an empty value in place of an unset PATH would
        // make the current folder searchable.
        if (hadOld_)
            setenv("PATH", old_.c_str(), 1);
        else
            unsetenv("PATH");
    }

private:
    bool hadOld_ = false;
    std::string old_;
};

TEST(ProgramLookup, FindsExecutableFilesByPathOrOnThePath)
{
    testing::TempDir dir;
    // Each file made here is a shell script with mode 0755. The notexec file below is written
    // without execute bits.
    const auto executable = [&](const std::string& relative) {
        const std::string file = dir.Write(relative, "#!/bin/sh\n");
        chmod(file.c_str(), 0755);
        return file;
    };
    const std::string tool = executable("bin/tool");
    // A second tool later on the PATH: the first case expects bin/tool, so lookup stops at the
    // first folder holding the name.
    executable("other/tool");
    // Lies in the temporary folder itself, which becomes the current folder below, for the
    // empty-entry cases.
    executable("here");
    const std::string notExecutable = dir.Write("bin/notexec", "");
    // A directory named like a program inside a PATH folder, which lookup must not report.
    std::filesystem::create_directory(dir / "bin/folder");
    const std::string bin = dir / "bin";
    // The leading nonexistent entry checks that a missing folder is skipped rather than ending the
    // search.
    const std::string path = "/nonexistent:" + bin + ":" + (dir / "other");
    // The relative results, bin/tool and ./here, resolve against this folder, so it is entered
    // before the cases run.
    const InFolder inside(dir.Path());

    const struct {
        const char* what;
        std::string name;
        std::string pathVariable;
        // An empty string means not found. A name found through an empty entry comes back as
        // ./here, not as an absolute path.
        std::string found;
    } cases[] = {
        {"a name on the PATH, in its first folder that holds it", "tool", path, dir / "bin/tool"},
        {"an absolute path, whatever the PATH", tool, "", tool},
        {"a relative path with a slash, not looked up", "bin/tool", "/nonexistent", "bin/tool"},
        {"missing", "missing", path, ""},
        {"not executable", "notexec", path, ""},
        {"not executable, by its path", notExecutable, path, ""},
        {"a folder is no program", "folder", path, ""},
        {"no name", "", path, ""},
        {"an empty PATH entry is the current folder", "here", "/nonexistent::" + bin, "./here"},
        {"an empty PATH is the current folder", "here", "", "./here"},
        {"not in the current folder without an empty entry", "here", bin, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FindExecutable(c.name, c.pathVariable), c.found);
        // IsInstalledOn must agree with FindExecutable returning a nonempty path.
        EXPECT_EQ(IsInstalledOn(c.name, c.pathVariable), !c.found.empty());
        // IsInstalled reads the process's own PATH, so each case's value is set for one loop pass
        // and restored at its end. An empty value is set, not unset.
        const PathVariable processPath(c.pathVariable);
        EXPECT_EQ(IsInstalled(c.name), !c.found.empty());
    }
}

} // namespace
} // namespace tolvik
