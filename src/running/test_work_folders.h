// The private working folders the tests run in: one new folder per test, holding input.txt, where the program
// may write output.txt and anything else. They live under the user's own runtime folder (emptied at logout), are
// private to the user (0700), and are removed when the test has ended; a logout's signal removes those still there.
// The pupil's own folder, input.txt and output.txt are never touched by a check.
// Each working folder also holds the program's home and temporary folders, so that what a program writes where it
// writes when not told where (its home, its temporary files) goes with the folder; a program may still write
// anywhere the user may by naming an absolute path: this is no sandbox.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvik {

// The folder the working folders are made in, ending with "/": `usualFolder` (CaptureFolderFor) when it is, or
// can be made, the user's own; else a new private folder of this editor. Empty when neither can be made.
std::string TestWorkBase(const std::string& usualFolder);

// A new folder under `base` holding input.txt with `input` and the empty folders TestHomeFolder and
// TestTemporaryFolder; its path without a final "/". Throws CommandError (Russian) when it cannot be made.
std::string MakeTestWorkFolder(const std::string& base, std::string_view input);

// The program's output.txt in `folder`: a regular file (a link is not followed), at most `limit` bytes read;
// `tooLarge` set when it holds more. std::nullopt when the program wrote none.
std::optional<std::string> ReadProgramOutputFile(const std::string& folder, std::size_t limit, bool& tooLarge);

// The home (HOME, user.home) and temporary folder (TMPDIR, java.io.tmpdir) of a test run in the working `folder`.
std::string TestHomeFolder(const std::string& folder);
std::string TestTemporaryFolder(const std::string& folder);

// Removes `folder` and everything in it, without following links, whatever the program did to the rights of what
// it made there.
void RemoveTestWorkFolder(const std::string& folder);

} // namespace tolvik
