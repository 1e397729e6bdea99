// Reading the helper's records and blobs, and writing the editor's commands.
#include "debugging/debug_protocol.h"

#include <cstdlib>
#include <sstream>

namespace tolvik {
namespace {

// The helper's records that end in a blob's length.
bool CarriesBlob(const std::string& word)
{
    static const char* const kWords[] = {"unavailable", "exception", "message", "frame", "file", "var", "value"};
    for (const char* known : kWords) {
        if (word == known)
            return true;
    }
    return false;
}

struct Record {
    std::vector<std::string> words;
    std::string blob;
};

std::vector<std::string> SplitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream stream(line);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

int Number(const std::vector<std::string>& words, std::size_t index)
{
    return index < words.size() ? std::atoi(words[index].c_str()) : 0;
}

std::string Word(const std::vector<std::string>& words, std::size_t index)
{
    return index < words.size() ? words[index] : std::string();
}

// Turns the records of one message into what it says.
HelperMessage Interpret(const std::vector<Record>& records)
{
    HelperMessage message;
    if (records.empty())
        return message;
    const auto& first = records.front().words;
    const std::string word = Word(first, 0);
    if (word == "listening") {
        message.kind = HelperMessage::Kind::Listening;
        message.port = Number(first, 1);
        message.token = Word(first, 2);
    } else if (word == "unavailable") {
        message.kind = HelperMessage::Kind::Unavailable;
        message.text = records.front().blob;
    } else if (word == "started") {
        message.kind = HelperMessage::Kind::Started;
    } else if (word == "running") {
        message.kind = HelperMessage::Kind::Running;
    } else if (word == "input") {
        message.kind = HelperMessage::Kind::Input;
        message.waitingForInput = Number(first, 1) == 1;
    } else if (word == "ended") {
        message.kind = HelperMessage::Kind::Ended;
        message.text = Word(first, 1);
    } else if (word == "stopped") {
        message.kind = HelperMessage::Kind::Stopped;
        DebugStop& stop = message.stop;
        stop.reason = Word(first, 1);
        for (std::size_t i = 1; i < records.size(); ++i) {
            const Record& record = records[i];
            const std::string what = Word(record.words, 0);
            if (what == "exception") {
                stop.exceptionClass = record.blob;
            } else if (what == "message") {
                stop.exceptionMessage = record.blob;
            } else if (what == "frame") {
                CallFrame frame;
                frame.line = Number(record.words, 2);
                frame.method = record.blob;
                stop.frames.push_back(std::move(frame));
            } else if (what == "file" && !stop.frames.empty()) {
                stop.frames.back().file = record.blob;
            } else if (what == "var" && !stop.frames.empty()) {
                VariableRow row;
                row.id = Number(record.words, 1);
                row.parent = Number(record.words, 2);
                row.scope = Word(record.words, 3);
                row.kind = Word(record.words, 4);
                row.count = Number(record.words, 5);
                row.name = record.blob;
                stop.frames.back().rows.push_back(std::move(row));
            } else if (what == "value" && !stop.frames.empty() && !stop.frames.back().rows.empty()) {
                stop.frames.back().rows.back().raw = record.blob;
            }
        }
    }
    return message;
}

} // namespace

std::optional<HelperMessage> HelperMessageReader::Next()
{
    std::vector<Record> records;
    std::size_t at = 0;
    while (true) {
        const std::size_t lineEnd = buffer_.find('\n', at);
        if (lineEnd == std::string::npos)
            return std::nullopt;
        const std::string line = buffer_.substr(at, lineEnd - at);
        std::size_t next = lineEnd + 1;
        if (line == "end") {
            buffer_.erase(0, next);
            return Interpret(records);
        }
        Record record;
        record.words = SplitWords(line);
        if (!record.words.empty() && CarriesBlob(record.words[0]) && record.words.size() > 1) {
            const long length = std::atol(record.words.back().c_str());
            if (length < 0)
                return std::nullopt;
            if (buffer_.size() < next + static_cast<std::size_t>(length) + 1)
                return std::nullopt;
            record.blob = buffer_.substr(next, static_cast<std::size_t>(length));
            record.words.pop_back();
            next += static_cast<std::size_t>(length) + 1;
        }
        records.push_back(std::move(record));
        at = next;
    }
}

std::string BreakpointCommand(const std::string& file, int line, bool set)
{
    return std::string(set ? "break " : "clear ") + std::to_string(line) + " " + std::to_string(file.size()) + "\n"
        + file + "\nend\n";
}

std::string StepCommand(StepKind kind)
{
    const char* how = kind == StepKind::Into ? "into" : kind == StepKind::Out ? "out" : "over";
    return std::string("step ") + how + "\nend\n";
}

std::string ContinueCommand()
{
    return "continue\nend\n";
}

std::string StopCommand()
{
    return "stop\nend\n";
}

std::string DebugAgentWords(int port, const std::string& token)
{
    return "-agentlib:jdwp=transport=dt_socket,server=n,address=127.0.0.1:" + std::to_string(port)
        + ",suspend=y -Dtolvik.debug.token=" + token;
}

} // namespace tolvik
