// Texts as lists of lines. A line ends at LF, CR LF or CR; a text's final line end ends its last line and does
// not begin an empty one, so "a\nb\n" and "a\nb" both hold the lines a and b, and an empty text holds no lines.
// Written back, every line, the last included, ends with LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

std::vector<std::string> SplitLines(std::string_view text);

// Every line followed by LF.
std::string JoinLines(const std::vector<std::string>& lines);

// `line` without the blanks and tabs at its start and end.
std::string TrimmedBlanks(std::string_view line);
// `line` without the blanks and tabs at its start, nor the blanks, tabs and a CR (of a CR LF line end) at its end.
std::string_view TrimmedSettingLine(std::string_view line);

// CR LF and lone CR become LF; every other byte stays.
std::string NormalizeLineEnds(std::string_view text);

// The bytes a save writes for a text as the editor holds it: line ends as LF, and a final LF after a last line
// that has none. A text that is already so (the editor holds LF line ends) comes back as it is, without a copy.
std::string TextForSaving(std::string heldText);

// The line list of the edited document, as the commands that compose code use it (templates, snippets, the
// stop-on-close lines). Indexes count from 0.
class LineBuffer {
public:
    virtual ~LineBuffer() = default;
    virtual int LineCount() const = 0;
    virtual std::string Line(int index) const = 0;
    // Inserts a line before `index` (0 <= index <= LineCount(); LineCount() appends).
    virtual void InsertLine(int index, std::string_view text) = 0;
    virtual void AppendLine(std::string_view text) = 0;
    // The caret's line number, counting from 1.
    virtual int CaretLineNumber() const = 0;
};

// A plain line list, for composing files and for tests of the code that works on the editor's lines.
class VectorLineBuffer : public LineBuffer {
public:
    VectorLineBuffer() = default;
    explicit VectorLineBuffer(std::vector<std::string> lines, int caretLineNumber = 1)
        : lines_(std::move(lines))
        , caretLineNumber_(caretLineNumber)
    {
    }

    int LineCount() const override { return static_cast<int>(lines_.size()); }
    std::string Line(int index) const override { return lines_.at(static_cast<size_t>(index)); }
    void InsertLine(int index, std::string_view text) override;
    void AppendLine(std::string_view text) override { lines_.emplace_back(text); }
    int CaretLineNumber() const override { return caretLineNumber_; }

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    int caretLineNumber_ = 1;
};

} // namespace tolvik
