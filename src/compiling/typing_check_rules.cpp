// Errors while the pupil types: when to check, the message and the answer.
#include "compiling/typing_check_rules.h"

namespace tolvik {

// Returns nothing when the current version was checked already, or when the text is large and the
// moment is not Save; otherwise marks the version checked and hands out the next id. Example:
// after two edits version_ is 2, a Pause returns id 1, and a second Pause returns nothing until
// the next edit.
std::optional<long long> TypingCheckPlan::CheckAt(CheckMoment moment, std::size_t lines, std::size_t bytes)
{
    // Either limit alone makes a text large: 5001 lines, or one byte over 1024 * 1024.
    const bool large = lines > kLargestTypedLines || bytes > kLargestTypedBytes;
    if (checkedVersion_ == version_ || (large && moment != CheckMoment::Save))
        return std::nullopt;
    checkedVersion_ = version_;
    return ++lastId_;
}

std::string CheckMessage(long long id, const TypedText& text)
{
    std::string message = Record("check", {std::to_string(id), "attribute"});
    message += BlobRecord("folder", {}, text.folder);
    message += BlobRecord("file", {}, text.fileName);
    for (const auto& option : text.options)
        message += BlobRecord("option", {}, option);
    message += BlobRecord("source", {}, text.source);
    return message + kEndOfMessage;
}

std::optional<CheckAnswer> ReadCheckAnswer(const ProtocolMessage& message)
{
    const ProtocolRecord& head = message.Head();
    CheckAnswer answer;
    answer.id = head.Number(0);
    if (head.word == "checked") {
        answer.kind = CheckAnswer::Kind::Checked;
        // A missing status reads as 1, so the answer counts as a text that does not compile.
        answer.javacStatus = static_cast<int>(head.Number(1, 1));
        if (const ProtocolRecord* output = message.Find("output"); output && output->blob)
            answer.output = *output->blob;
    } else if (head.word == "dropped") {
        answer.kind = CheckAnswer::Kind::Dropped;
    } else if (head.word == "error") {
        answer.kind = CheckAnswer::Kind::Refused;
    } else {
        // Any other head word answers no check.
        return std::nullopt;
    }
    return answer;
}

std::string UnsavedFileName(const std::string& publicClass)
{
    // An empty class name falls back to Main: "" gives "Main.java", "Square" gives "Square.java".
    return (publicClass.empty() ? std::string("Main") : publicClass) + ".java";
}

} // namespace tolvik
