// The framing the compile service and the debugger helper speak (docs/compile-service.md): a message is records
// ended by the line "end"; a record is a line of words; a record whose last word is "#<n>" carries a blob of n bytes
// that follows its line, then one LF. Both sides read it incrementally, so that a slow or broken peer never blocks
// the editor: bytes are fed as they arrive and whole messages come out.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

// The longest record line and blob a reader accepts; more is a broken or hostile peer.
inline constexpr std::size_t kLongestRecordLine = 64 * 1024;
inline constexpr std::size_t kLargestBlob = 64 * 1024 * 1024;

// "word field…\n". The fields must hold no blank, no line end and must not start with '#'.
std::string Record(std::string_view word, std::initializer_list<std::string_view> fields = {});
// "word field… #<size>\n" + blob + "\n".
std::string BlobRecord(std::string_view word, std::initializer_list<std::string_view> fields, std::string_view blob);
// The line that ends a message.
inline constexpr char kEndOfMessage[] = "end\n";

struct ProtocolRecord {
    std::string word;
    std::vector<std::string> fields; // without the blob's length
    std::optional<std::string> blob;

    // The field at index as a number; fallback when missing or not a whole number.
    long long Number(std::size_t index, long long fallback = -1) const;
    const std::string& Field(std::size_t index) const; // "" when missing
};

struct ProtocolMessage {
    std::vector<ProtocolRecord> records; // the first is the message's head ("check 7 parse", "exit 1", …)

    const ProtocolRecord& Head() const { return records.front(); }
    // The first record named word after the head; nullptr when there is none.
    const ProtocolRecord* Find(std::string_view word) const;
    // Every record named word after the head, in order.
    std::vector<const ProtocolRecord*> All(std::string_view word) const;
};

class MessageReader {
public:
    // Takes the bytes as they arrive. After a framing error (a line or blob over its limit, a blob not followed by
    // LF, an empty message) the reader stays failed and says why.
    void Feed(std::string_view bytes);
    // The next whole message, if one has arrived.
    std::optional<ProtocolMessage> Next();
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // Whether part of a message has arrived and not yet ended.
    bool InsideMessage() const { return !current_.records.empty() || pending_.has_value() || !buffer_.empty(); }

private:
    bool ParseOne(); // one record (or the end) from buffer_; false when more bytes are needed

    std::string buffer_;
    std::size_t consumed_ = 0;
    std::optional<ProtocolRecord> pending_; // a record whose blob has not yet arrived whole
    std::size_t pendingSize_ = 0;
    ProtocolMessage current_;
    std::vector<ProtocolMessage> ready_;
    std::string error_;
};

} // namespace tolvik
