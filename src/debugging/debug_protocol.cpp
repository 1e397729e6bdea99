// Reading the helper's records and blobs, and writing the editor's commands.
#include "debugging/debug_protocol.h"

namespace tolvik {
namespace {

int Number(const ProtocolRecord& record, std::size_t index)
{
    // The field as a number, 0 when it is missing, cast to int.
    return static_cast<int>(record.Number(index, 0));
}

std::string Blob(const ProtocolRecord& record)
{
    // The record's blob, or an empty string when it has none.
    return record.blob.value_or(std::string());
}

// Turns the records of one message into what it says.
HelperMessage Interpret(const ProtocolMessage& protocol)
{
    // The kind starts as Other, so a head word matched by no branch below leaves it Other with
    // every other field at its default.
    HelperMessage message;
    const ProtocolRecord& head = protocol.Head();
    if (head.word == "listening") {
        message.kind = HelperMessage::Kind::Listening;
        message.port = Number(head, 0);
        message.token = head.Field(1);
    } else if (head.word == "unavailable") {
        message.kind = HelperMessage::Kind::Unavailable;
        message.text = Blob(head);
    } else if (head.word == "started") {
        message.kind = HelperMessage::Kind::Started;
    } else if (head.word == "running") {
        message.kind = HelperMessage::Kind::Running;
    } else if (head.word == "input") {
        message.kind = HelperMessage::Kind::Input;
        // Only the number 1 means waiting; 0, a missing field (read as 0) or any other number
        // means not.
        message.waitingForInput = Number(head, 0) == 1;
    } else if (head.word == "ended") {
        message.kind = HelperMessage::Kind::Ended;
        message.text = head.Field(0);
    } else if (head.word == "stopped") {
        message.kind = HelperMessage::Kind::Stopped;
        DebugStop& stop = message.stop;
        stop.reason = head.Field(0);
        // Records after the head are read in order: each frame record opens a new frame, file and
        // var records attach to the latest frame, and a value to that frame's latest var. Example:
        // frame, var x, value 5, frame, var y gives two frames, x = 5 in the first and y in the
        // second. Such records before any frame, and unknown words, are skipped.
        for (std::size_t i = 1; i < protocol.records.size(); ++i) {
            const ProtocolRecord& record = protocol.records[i];
            if (record.word == "exception") {
                stop.exceptionClass = Blob(record);
            } else if (record.word == "message") {
                stop.exceptionMessage = Blob(record);
            } else if (record.word == "frame") {
                CallFrame frame;
                // Field 1 is the line; field 0 is not read.
                frame.line = Number(record, 1);
                frame.method = Blob(record);
                stop.frames.push_back(std::move(frame));
            } else if (record.word == "file" && !stop.frames.empty()) {
                stop.frames.back().file = Blob(record);
            } else if (record.word == "var" && !stop.frames.empty()) {
                VariableRow row;
                row.id = Number(record, 0);
                // A parent is another row's id, 0 for a variable of the frame, so the flat list of
                // rows encodes a tree.
                row.parent = Number(record, 1);
                row.scope = record.Field(2);
                row.kind = record.Field(3);
                row.count = Number(record, 4);
                row.name = Blob(record);
                stop.frames.back().rows.push_back(std::move(row));
            } else if (record.word == "value" && !stop.frames.empty() && !stop.frames.back().rows.empty()) {
                stop.frames.back().rows.back().raw = Blob(record);
            }
        }
    }
    return message;
}

} // namespace

std::optional<HelperMessage> HelperMessageReader::Next()
{
    // Returns nothing until the inner reader has a whole message; each message it yields, known or
    // not, is interpreted.
    std::optional<ProtocolMessage> message = reader_.Next();
    if (!message)
        return std::nullopt;
    return Interpret(*message);
}

std::string BreakpointCommand(const std::string& file, int line, bool set)
{
    return BlobRecord(set ? "break" : "clear", {std::to_string(line)}, file) + kEndOfMessage;
}

std::string StepCommand(StepKind kind)
{
    // Any kind other than Into or Out is sent as over.
    const char* how = kind == StepKind::Into ? "into" : kind == StepKind::Out ? "out" : "over";
    return Record("step", {how}) + kEndOfMessage;
}

std::string ContinueCommand()
{
    return Record("continue") + kEndOfMessage;
}

std::string StopCommand()
{
    return Record("stop") + kEndOfMessage;
}

std::string DebugAgentWords(int port, const std::string& token)
{
    // The JDWP agent connects out (server=n) to the helper on the loopback port and suspends the
    // program until connected (suspend=y); the token travels as the tolvik.debug.token system
    // property.
    return "-agentlib:jdwp=transport=dt_socket,server=n,address=127.0.0.1:" + std::to_string(port)
        + ",suspend=y -Dtolvik.debug.token=" + token;
}

} // namespace tolvik
