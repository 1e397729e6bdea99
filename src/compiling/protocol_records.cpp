/*
 * Builds and parses the line-and-blob framing: Record and BlobRecord write records, and
 * MessageReader takes bytes in any pieces and hands out whole messages. Feed appends to a buffer,
 * calls ParseOne until more bytes are needed or a framing error is set, then drops the consumed
 * bytes, so only an unfinished tail stays buffered. ParseOne either completes a record waiting for
 * its blob or reads one line: blank lines are skipped, "end" closes the current message, and a
 * last word "#n" makes the record wait for n bytes. Next returns messages in arrival order.
 */
#include "compiling/protocol_records.h"

#include <charconv>

namespace tolvik {

namespace {

std::string Line(std::string_view word, std::initializer_list<std::string_view> fields)
{
    std::string line(word);
    for (std::string_view field : fields) {
        line += ' ';
        line += field;
    }
    return line;
}

// Runs of blanks and leading or trailing blanks give no empty words: "a  b " gives "a" and "b".
std::vector<std::string> Words(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t blank = line.find(' ', at);
        const std::size_t end = blank == std::string_view::npos ? line.size() : blank;
        if (end > at)
            words.emplace_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// The whole text must be digits: "" and "12x" fail, a sign is refused for an unsigned size, and a
// value too large for size_t is an error.
bool ParseSize(std::string_view digits, std::size_t& size)
{
    if (digits.empty())
        return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
    return error == std::errc() && end == digits.data() + digits.size();
}

} // namespace

std::string Record(std::string_view word, std::initializer_list<std::string_view> fields)
{
    return Line(word, fields) + '\n';
}

std::string BlobRecord(std::string_view word, std::initializer_list<std::string_view> fields, std::string_view blob)
{
    std::string record = Line(word, fields) + " #" + std::to_string(blob.size()) + '\n';
    record += blob;
    record += '\n';
    return record;
}

// The whole field must be a number: "7" gives 7, while "7a" or "" give the fallback.
long long ProtocolRecord::Number(std::size_t index, long long fallback) const
{
    if (index >= fields.size())
        return fallback;
    const std::string& text = fields[index];
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

const std::string& ProtocolRecord::Field(std::size_t index) const
{
    // A static empty string lets Field return a reference even for an index past the end.
    static const std::string none;
    return index < fields.size() ? fields[index] : none;
}

const ProtocolRecord* ProtocolMessage::Find(std::string_view word) const
{
    // Starts at 1 so that the head never matches, even when its word is the one sought.
    for (std::size_t i = 1; i < records.size(); ++i)
        if (records[i].word == word)
            return &records[i];
    return nullptr;
}

std::vector<const ProtocolRecord*> ProtocolMessage::All(std::string_view word) const
{
    std::vector<const ProtocolRecord*> found;
    for (std::size_t i = 1; i < records.size(); ++i)
        if (records[i].word == word)
            found.push_back(&records[i]);
    return found;
}

void MessageReader::Feed(std::string_view bytes)
{
    if (Failed())
        return;
    buffer_.append(bytes);
    while (!Failed() && ParseOne()) { }
    // consumed_ is an offset into buffer_ during one Feed; the parsed bytes are dropped in one
    // erase and the offset reset, so the next Feed parses from the buffer's start.
    buffer_.erase(0, consumed_);
    consumed_ = 0;
}

std::optional<ProtocolMessage> MessageReader::Next()
{
    if (ready_.empty())
        return std::nullopt;
    ProtocolMessage message = std::move(ready_.front());
    ready_.erase(ready_.begin());
    return message;
}

bool MessageReader::ParseOne()
{
    const std::string_view rest = std::string_view(buffer_).substr(consumed_);
    if (pending_) {
        // The blob needs its n bytes plus one LF: after "src #3" it waits for 4 bytes such as
        // "abc\n".
        if (rest.size() < pendingSize_ + 1)
            return false;
        if (rest[pendingSize_] != '\n') {
            error_ = "a blob is not followed by a line end";
            return false;
        }
        pending_->blob = std::string(rest.substr(0, pendingSize_));
        current_.records.push_back(std::move(*pending_));
        pending_.reset();
        consumed_ += pendingSize_ + 1;
        return true;
    }
    const std::size_t lineEnd = rest.find('\n');
    if (lineEnd == std::string_view::npos) {
        // With no line end yet, a buffer already over the limit can never hold a valid line, so it
        // fails now instead of growing.
        if (rest.size() > kLongestRecordLine)
            error_ = "a record line is too long";
        return false;
    }
    if (lineEnd > kLongestRecordLine) {
        error_ = "a record line is too long";
        return false;
    }
    std::vector<std::string> words = Words(rest.substr(0, lineEnd));
    // The line and its LF are consumed before the checks below, so blank lines simply vanish.
    consumed_ += lineEnd + 1;
    if (words.empty())
        return true; // blank lines between messages are tolerated
    if (words.size() == 1 && words.front() == "end") {
        // An "end" with no records before it is a framing error, not an empty message.
        if (current_.records.empty()) {
            error_ = "a message without records";
            return false;
        }
        ready_.push_back(std::move(current_));
        current_ = {};
        return true;
    }
    ProtocolRecord record;
    record.word = std::move(words.front());
    record.fields.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
    // Only the last word can announce a blob: "source a.java #120" keeps the field "a.java" and
    // waits for 120 bytes; a lone "#" fails ParseSize.
    if (!record.fields.empty() && !record.fields.back().empty() && record.fields.back().front() == '#') {
        std::size_t size = 0;
        if (!ParseSize(std::string_view(record.fields.back()).substr(1), size) || size > kLargestBlob) {
            error_ = "a blob's length is not a number or too large";
            return false;
        }
        record.fields.pop_back();
        // The record joins current_ only once its blob has arrived; returning true lets the loop
        // try to complete it from the bytes already buffered.
        pending_ = std::move(record);
        pendingSize_ = size;
        return true;
    }
    current_.records.push_back(std::move(record));
    return true;
}

} // namespace tolvik
