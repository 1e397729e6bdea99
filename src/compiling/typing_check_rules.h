// Errors while the pupil types: which texts are checked when, the check's message to the compile service and its
// answer. Without a main loop or an editor, so that every rule can be tested alone.
#pragma once

#include "compiling/protocol_records.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tolvik {

// When a check may be sent.
enum class CheckMoment {
    Pause, // no key for kTypingPause
    LeftEditedLine, // the caret went to another line after this one was edited
    Save,
};

inline constexpr std::chrono::milliseconds kTypingPause{500};
// A larger text is checked on Save only: its compile would keep the service busy between keys.
inline constexpr std::size_t kLargestTypedLines = 5000;
inline constexpr std::size_t kLargestTypedBytes = 1024 * 1024;
// A check unanswered for this long: the service hangs.
inline constexpr std::chrono::seconds kLongestCheck{20};

// Decides which texts are checked: each edit makes a new version of the text, and a moment checks a version not
// checked yet; a large text only on Save (the pupil's own request). Answers are wanted only for the latest check:
// one for an older text is dropped. A save of a text already checked (the save before a compile-and-run, after the
// pause has checked it) sends nothing: the compile itself follows.
class TypingCheckPlan {
public:
    // The text changed.
    void Edited() { ++version_; }
    // Whether to check now; when true, the check's id (to send, and to match its answer with).
    std::optional<long long> CheckAt(CheckMoment moment, std::size_t lines, std::size_t bytes);
    // Whether an answer to `id` is for the latest check and the text has not changed since it was sent.
    bool IsCurrent(long long id) const { return id == lastId_ && checkedVersion_ == version_; }
    // Whether the text changed since the last check (or was never checked).
    bool Unchecked() const { return checkedVersion_ != version_; }

private:
    long long version_ = 0;
    long long checkedVersion_ = -1;
    long long lastId_ = 0;
};

// What a check sends: the program's folder (absolute), the file's name as javac run in that folder would print it,
// javac's options, the text.
struct TypedText {
    std::string folder;
    std::string fileName;
    std::vector<std::string> options;
    std::string source;
};

// The "check <id> attribute" message.
std::string CheckMessage(long long id, const TypedText& text);

// The service's answer to a check.
struct CheckAnswer {
    enum class Kind { Checked, Dropped, Refused };
    Kind kind = Kind::Refused;
    long long id = 0;
    int javacStatus = 0; // Checked: 0 when the text compiles
    std::string output; // Checked: what javac run in the folder would have printed
};

// The answer a message holds; nothing for a message that answers no check (an unknown word).
std::optional<CheckAnswer> ReadCheckAnswer(const ProtocolMessage& message);

// The file name a check of a text without a file is sent under: its public class's name, else "Main".
std::string UnsavedFileName(const std::string& publicClass);

} // namespace tolvik
