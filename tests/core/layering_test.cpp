// The folders of src/ form a stack: each includes only the folders below it, and only the application on top knows
// the main window. A new #include that runs up the stack, or a new folder nobody placed, fails here with the file
// and the line.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every folder with the folders it may include besides itself: the layers its src/<folder>/sources.cmake says it
// USES. That list is the one statement of the stack: CMake links each layer with those below it and refuses a
// layer that uses one not made before it (cmake/layers.cmake), and this test holds every #include to it.
const std::map<std::string, std::set<std::string>>& AllowedIncludes()
{
    static const std::map<std::string, std::set<std::string>> allowed = [] {
        std::map<std::string, std::set<std::string>> layers;
        const std::regex layer(R"(tolvik_layer\(\s*([a-z_]+)([^)]*)\))");
        for (const auto& entry : fs::directory_iterator(fs::path(TOLVIK_SOURCE_DIR) / "src")) {
            std::ifstream in(entry.path() / "sources.cmake");
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            std::smatch match;
            if (!std::regex_search(text, match, layer))
                continue;
            std::set<std::string>& uses = layers[match[1]];
            std::istringstream words(match[2].str());
            bool inUses = false;
            for (std::string word; words >> word;) {
                if (word == "USES" || word == "LOGIC" || word == "WINDOWS")
                    inUses = word == "USES";
                else if (inUses)
                    uses.insert(word);
            }
        }
        return layers;
    }();
    return allowed;
}

struct SourceFile {
    std::string folder; // the folder under src/
    std::string shownPath; // src/<folder>/<name>
    fs::path path;
};

std::vector<SourceFile> SourceFiles()
{
    std::vector<SourceFile> files;
    const fs::path src = fs::path(TOLVIK_SOURCE_DIR) / "src";
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        const fs::path relative = fs::relative(entry.path(), src);
        files.push_back({relative.begin()->string(), "src/" + relative.generic_string(), entry.path()});
    }
    return files;
}

// Calls `check(lineNumber, line)` for every line of the file.
template <class Check> void ForEachLine(const SourceFile& file, Check check)
{
    std::ifstream in(file.path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
        check(number, line);
}

TEST(LayeringTest, EveryIncludeRunsDownTheStack)
{
    const auto& allowed = AllowedIncludes();
    const std::regex include(R"re(^\s*#\s*include\s+"([a-z_]+)/[^"]+")re");
    const std::vector<SourceFile> files = SourceFiles();
    ASSERT_GT(files.size(), 50u) << "the sources were not found under " << TOLVIK_SOURCE_DIR;
    for (const SourceFile& file : files) {
        const auto rule = allowed.find(file.folder);
        if (rule == allowed.end()) {
            ADD_FAILURE()
                << file.shownPath << ": the folder " << file.folder
                << " has no place in the stack (a tolvik_layer call in its sources.cmake, cmake/layers.cmake)";
            continue;
        }
        ForEachLine(file, [&](int number, const std::string& line) {
            std::smatch match;
            if (!std::regex_search(line, match, include))
                return;
            const std::string target = match[1];
            if (target != file.folder && rule->second.count(target) == 0)
                ADD_FAILURE() << file.shownPath << ":" << number << ": " << file.folder << " may not include " << target
                              << " (" << line << ")";
        });
    }
}

TEST(LayeringTest, OnlyTheApplicationKnowsTheMainWindow)
{
    const std::regex mainWindow(R"(\bMainWindow\b|main_window)");
    for (const SourceFile& file : SourceFiles()) {
        if (file.folder == "app")
            continue;
        ForEachLine(file, [&](int number, const std::string& line) {
            if (std::regex_search(line, mainWindow))
                ADD_FAILURE() << file.shownPath << ":" << number << ": names the main window (" << line << ")";
        });
    }
}

} // namespace
