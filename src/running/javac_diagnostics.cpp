// Reading javac's diagnostics and the capture files the compiles leave.
#include "running/javac_diagnostics.h"

#include "foundation/paths.h"
#include "running/capture_header.h"
#include "running/shell_quote.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <unistd.h>

namespace tolvik {
namespace {

const char kCaptureMagic[] = "tolvik-javac";

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool IsDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// "3 errors", "1 warning": javac's totals.
bool IsTotalLine(std::string_view line)
{
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos || !IsDigits(line.substr(0, blank)))
        return false;
    const std::string_view word = line.substr(blank + 1);
    return word == "error" || word == "errors" || word == "warning" || word == "warnings";
}

// "File.java:12: error: text" (the file name may hold ": " itself, so the kind is searched from the left and the
// line number just before it), or "error: text" without a place.
bool ReadHeader(std::string_view line, JavacDiagnostic& diagnostic)
{
    for (const auto& [marker, isError] : {std::pair{std::string_view(": error: "), true}, {": warning: ", false}}) {
        for (size_t at = line.find(marker); at != std::string_view::npos; at = line.find(marker, at + 1)) {
            const size_t colon = line.rfind(':', at - 1);
            if (colon == std::string_view::npos || colon == 0)
                continue;
            const std::string_view number = line.substr(colon + 1, at - colon - 1);
            if (!IsDigits(number) || number.size() > 9)
                continue;
            diagnostic.file = std::string(line.substr(0, colon));
            diagnostic.line = std::stoi(std::string(number));
            diagnostic.isError = isError;
            diagnostic.message = std::string(line.substr(at + marker.size()));
            return true;
        }
    }
    for (const auto& [prefix, isError] : {std::pair{std::string_view("error: "), true}, {"warning: ", false}}) {
        if (line.substr(0, prefix.size()) == prefix) {
            diagnostic.isError = isError;
            diagnostic.message = std::string(line.substr(prefix.size()));
            return true;
        }
    }
    return false;
}

// Blanks and tabs, then one "^": javac repeats the source line's tabs so that the caret stands under the column.
bool IsCaretLine(std::string_view line, int& column)
{
    const size_t caret = line.find_first_not_of(" \t");
    if (caret == std::string_view::npos || line[caret] != '^' || caret + 1 != line.size())
        return false;
    column = static_cast<int>(caret);
    return true;
}

bool StartsDiagnostic(std::string_view line)
{
    JavacDiagnostic ignored;
    return IsTotalLine(line) || line.substr(0, 6) == "Note: " || ReadHeader(line, ignored);
}

} // namespace

std::vector<JavacDiagnostic> ParseJavacOutput(std::string_view text)
{
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<JavacDiagnostic> result;
    size_t index = 0;
    while (index < lines.size()) {
        JavacDiagnostic diagnostic;
        if (!ReadHeader(lines[index++], diagnostic))
            continue;
        // With a place, the source line and the caret line follow the message's first line; a message placed
        // at the end of the file may come without them.
        if (diagnostic.line > 0 && index + 1 < lines.size() && IsCaretLine(lines[index + 1], diagnostic.column))
            index += 2;
        while (index < lines.size() && !StartsDiagnostic(lines[index])) {
            const std::string_view detail = lines[index++];
            const size_t start = detail.find_first_not_of(" \t");
            if (start != std::string_view::npos)
                diagnostic.details.emplace_back(detail.substr(start));
        }
        result.push_back(std::move(diagnostic));
    }
    return result;
}

int ByteOffsetOfColumn(std::string_view lineText, int column)
{
    size_t offset = 0;
    int units = 0;
    while (offset < lineText.size() && units < column) {
        const auto lead = static_cast<unsigned char>(lineText[offset]);
        size_t length = 1;
        int width = 1;
        if (lead >= 0xF0 && lead < 0xF8) {
            length = 4;
            width = 2; // a surrogate pair for javac
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        if (offset + length > lineText.size())
            length = 1;
        for (size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(lineText[offset + i]) & 0xC0) != 0x80) {
                length = 1;
                width = 1;
                break;
            }
        }
        offset += length;
        units += width;
    }
    return static_cast<int>(offset);
}

bool ParseCompileCapture(std::string_view bytes, CompileCapture& capture)
{
    return ParseCaptureHeader(bytes, kCaptureMagic, capture.folder, capture.source, capture.javacText);
}

std::string CaptureFolderFor(const char* xdgRuntimeDir, const char* home)
{
    // The runtime folder is the user's own and is emptied at logout; without one, the user's cache.
    const auto base = XdgBaseFolder(xdgRuntimeDir, home, ".cache");
    if (!base)
        return {};
    const std::string folder = *base + "/tolvik-mini/";
    return HasControlCharacter(folder) ? std::string() : folder;
}

std::string CaptureFileIn(const std::string& folder, long processId)
{
    return folder + "javac-" + std::to_string(processId) + ".txt";
}

void RemoveStaleCaptures(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // javac's captures, the runs' (RunCaptureFileFor) and the panel runs' printed output (PrintedCaptureFileFor).
        std::string_view rest;
        for (const std::string_view prefix : {"javac-", "run-", "printed-"}) {
            if (name.substr(0, prefix.size()) == prefix)
                rest = name.substr(prefix.size());
        }
        if (rest.empty())
            continue;
        const size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
        const std::string_view suffix = rest.substr(digits);
        if (digits == 0 || digits > 9 || (suffix != ".txt" && suffix != ".txt.part"))
            continue;
        const long processId = std::stol(std::string(rest.substr(0, digits)));
        // EPERM: a process of another user has that number, so it runs; only ESRCH says nobody does.
        if (processId > 0 && ::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

std::vector<std::string> CompileCommandLines(
    const std::string& compileCommand, const std::string& sourceWord, const std::string& captureFile)
{
    if (captureFile.empty())
        return {compileCommand, "javac_status=$?"};
    const std::string part = ShellQuote(captureFile + ".part");
    return {
        // The header first, so that the editor knows which source the messages belong to.
        CaptureHeaderLine(kCaptureMagic, sourceWord, part),
        // javac's output goes to the terminal as before (standard output through descriptor 3); its error stream
        // passes through tee, which also appends it to the capture. The status is javac's, not tee's. A capture
        // that cannot be written changes nothing in the terminal.
        "exec 3>&1",
        compileCommand + " 2>&1 >&3 3>&- | tee -a -- " + part + " >&2 2>/dev/null",
        "javac_status=${PIPESTATUS[0]}",
        "exec 3>&-",
        // Renamed when complete: the editor never reads half of it.
        "mv -f -- " + part + " " + ShellQuote(captureFile) + " 2>/dev/null",
    };
}

} // namespace tolvik
