// The editor's side of the debugger helper's line protocol (docs/debugger-protocol.md): the commands it writes and
// the helper's messages read back from the bytes of its standard output, as they come. The framing is the one every
// helper speaks (docs/helper-framing.md, compiling/protocol_records.h); this says what the debugger's records mean.
#pragma once

#include "compiling/protocol_records.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

// One row of a stop's variables as the helper sends it; the texts the pupil sees are made by value_texts.h.
struct VariableRow {
    int id = 0;
    int parent = 0; // 0: a variable of the frame
    std::string scope; // local | this | static | item | field | entry
    std::string kind; // null | string | char | primitive | array | list | map | object | other
    int count = 0; // items of an array, a list or a map
    std::string name;
    std::string raw;
};

// A method of the pupil's classes in the call chain.
struct CallFrame {
    int line = 0;
    std::string method; // "Main.square"
    std::string file; // "Main.java"
    std::vector<VariableRow> rows;
};

struct DebugStop {
    std::string reason; // breakpoint | step | exception
    std::string exceptionClass; // for an exception: "java.lang.ArithmeticException"
    std::string exceptionMessage; // its message, empty when it has none
    std::vector<CallFrame> frames; // innermost first; empty when the stop is outside the pupil's classes
};

struct HelperMessage {
    enum class Kind { Listening, Unavailable, Started, Running, Input, Stopped, Ended, Other };
    Kind kind = Kind::Other;
    int port = 0; // Listening
    std::string token; // Listening
    std::string text; // Unavailable: the reason; Ended: exit | disconnected
    bool waitingForInput = false; // Input
    DebugStop stop; // Stopped
};

// Reads the helper's messages from its output, given in pieces of any size.
class HelperMessageReader {
public:
    void Feed(std::string_view bytes) { reader_.Feed(bytes); }
    // The next whole message, or nothing until more bytes come. Unknown records and messages are passed over.
    std::optional<HelperMessage> Next();
    // The helper broke the framing: nothing more can be read from it.
    bool Failed() const { return reader_.Failed(); }

private:
    MessageReader reader_;
};

enum class StepKind { Over, Into, Out };

// The commands, each a whole message. `file` is the source's name as javac records it ("Main.java").
std::string BreakpointCommand(const std::string& file, int line, bool set);
std::string StepCommand(StepKind kind);
std::string ContinueCommand();
std::string StopCommand();

// The words the program's java line needs to connect to the helper, and javac's for the variables' names.
std::string DebugAgentWords(int port, const std::string& token);
inline constexpr char kDebugJavacWords[] = "-g";

} // namespace tolvik
