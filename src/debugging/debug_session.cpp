// The debugging run's steps and what each message of the helper shows.
#include "debugging/debug_session.h"

#include "debugging/calls_list.h"
#include "debugging/debug_messages.h"
#include "debugging/debug_pane.h"
#include "debugging/helper_process.h"
#include "debugging/variables_panel.h"
#include "foundation/command_error.h"
#include "foundation/file_queries.h"

#include <wx/app.h>

namespace tolvik {

DebugSession::DebugSession(DebugHost& host, DebugMarks& marks, UiServices& ui)
    : host_(host)
    , marks_(marks)
    , ui_(ui)
{
}

DebugSession::~DebugSession()
{
    helper_.reset();
}

int DebugSession::HelperPid() const
{
    return helper_ ? helper_->Pid() : -1;
}

void DebugSession::Start()
{
    if (helper_ && started_) {
        Continue();
        return;
    }
    // A run whose program never came (javac found errors, the terminal was closed) is begun again.
    if (helper_)
        End("");
    const std::string jar = host_.HelperJarPath();
    if (!FileExists(jar)) {
        ui_.ShowError(kNoHelperMessage);
        return;
    }
    // Quick to start and small: the helper only waits for the program and reads its variables.
    // The run's number goes with its helper's callbacks: the helper of a run just stopped may still say it has ended
    // after "Отладка" has started the next one, which must not take that for its own end.
    const int run = ++runs_;
    helper_ = std::make_unique<HelperProcess>(
        std::vector<std::string>{host_.JavaPath(), "-XX:TieredStopAtLevel=1", "-XX:+UseSerialGC", "-jar", jar},
        [this, run](const std::string& bytes) {
            if (run == runs_)
                OnOutput(bytes);
        },
        [this, run] { OnHelperEnded(run); });
    reader_ = HelperMessageReader();
    changes_.Forget();
    listening_ = false;
    started_ = false;
    waiting_ = false;
    host_.SetMessageLine(kDebugStartingMessage);
}

void DebugSession::OnOutput(const std::string& bytes)
{
    reader_.Feed(bytes);
    while (helper_) {
        std::optional<HelperMessage> message = reader_.Next();
        if (!message)
            break;
        Handle(*message);
    }
    // A helper that broke the framing cannot be followed any further: its run is ended like a broken connection.
    if (helper_ && reader_.Failed())
        End(kDebugDisconnectedMessage);
}

void DebugSession::OnHelperEnded(int run)
{
    // Called from the helper's own watch: the object goes after the callback has returned.
    std::weak_ptr<bool> alive = alive_;
    wxTheApp->CallAfter([this, alive, run] {
        if (alive.expired() || !helper_ || run != runs_)
            return;
        if (listening_) {
            End(kDebugDisconnectedMessage);
            return;
        }
        // The helper ended before it could listen: the JDK has no debugger to offer.
        End(kNoDebuggerMessage);
        ui_.ShowError(kNoDebuggerMessage);
    });
}

void DebugSession::Handle(const HelperMessage& message)
{
    switch (message.kind) {
    case HelperMessage::Kind::Listening: {
        listening_ = true;
        bool started = false;
        try {
            started = host_.StartProgramUnderDebugger(kDebugJavacWords, DebugAgentWords(message.port, message.token));
        } catch (const CommandError& error) {
            End("");
            ui_.ShowError(error.what());
            return;
        }
        if (!started) {
            End("");
            return;
        }
        file_ = host_.SourceFileName();
        for (int line : marks_.BreakpointLines())
            helper_->Send(BreakpointCommand(file_, line, true));
        marks_.LockText([this] { AskToStopForEdit(); });
        host_.SetMessageLine(kDebugStartingMessage);
        break;
    }
    case HelperMessage::Kind::Unavailable:
        End("");
        ui_.ShowError(message.text);
        break;
    case HelperMessage::Kind::Started:
        started_ = true;
        host_.SetMessageLine(kDebugRunningMessage);
        break;
    case HelperMessage::Kind::Running:
        stop_.reset();
        marks_.HideCurrentLine();
        host_.SetMessageLine(kDebugRunningMessage);
        break;
    case HelperMessage::Kind::Input:
        waiting_ = message.waitingForInput;
        host_.SetMessageLine(waiting_ ? kWaitingForInputMessage : kDebugRunningMessage);
        break;
    case HelperMessage::Kind::Stopped:
        stop_ = message.stop;
        ++stops_;
        waiting_ = false;
        ShowStop();
        break;
    case HelperMessage::Kind::Ended:
        End(message.text == "exit" ? kDebugEndedMessage : kDebugDisconnectedMessage);
        break;
    case HelperMessage::Kind::Other:
        break;
    }
}

void DebugSession::ShowStop()
{
    DebugPane& pane = host_.ShowDebugPane();
    std::vector<std::string> calls;
    for (const CallFrame& frame : stop_->frames)
        calls.push_back(CallText(frame.method, frame.line));
    pane.Calls().onChoose = nullptr;
    pane.Calls().ShowCalls(calls);
    pane.Calls().onChoose = [this](std::size_t index) { ShowFrame(index); };
    ShowFrame(0);
    changes_.Remember(*stop_);
    const int line = stop_->frames.empty() ? 0 : stop_->frames.front().line;
    if (stop_->reason == "exception")
        host_.SetMessageLine(host_.ExplainException(stop_->exceptionClass, stop_->exceptionMessage, line));
    else
        host_.SetMessageLine(StopMessage(stop_->reason, line));
}

void DebugSession::ShowFrame(std::size_t index)
{
    if (!stop_)
        return;
    DebugPane& pane = host_.ShowDebugPane();
    if (index >= stop_->frames.size()) {
        pane.Variables().ShowRows({});
        marks_.HideCurrentLine();
        return;
    }
    std::vector<ShownRow> rows = ShownRows(stop_->frames[index]);
    changes_.Mark(*stop_, index, rows);
    pane.Variables().ShowRows(std::move(rows));
    // A frame of another file (a class of the pupil's in a file of its own) has no line here to mark.
    if (stop_->frames[index].file == file_)
        marks_.ShowCurrentLine(stop_->frames[index].line);
    else
        marks_.HideCurrentLine();
}

void DebugSession::ToggleBreakpoint()
{
    ToggleBreakpointAt(marks_.CaretLine());
}

void DebugSession::ToggleBreakpointAt(int line)
{
    const bool set = marks_.ToggleBreakpoint(line);
    if (helper_ && !file_.empty())
        helper_->Send(BreakpointCommand(file_, line, set));
}

void DebugSession::Step(StepKind kind)
{
    if (!helper_) {
        host_.SetMessageLine(kNotDebuggingMessage);
        return;
    }
    if (stop_)
        helper_->Send(StepCommand(kind));
}

void DebugSession::Continue()
{
    if (!helper_) {
        host_.SetMessageLine(kNotDebuggingMessage);
        return;
    }
    if (stop_)
        helper_->Send(ContinueCommand());
}

void DebugSession::Stop()
{
    if (!helper_)
        return;
    helper_->Send(StopCommand());
    End(kDebugStoppedMessage);
}

void DebugSession::EndQuietly()
{
    if (helper_)
        End("");
}

void DebugSession::AskToStopForEdit()
{
    if (asking_ || !helper_)
        return;
    asking_ = true;
    const bool stop = ui_.Confirm(kStopDebuggingQuestion, SafeAnswer::No);
    asking_ = false;
    if (stop)
        Stop();
}

void DebugSession::End(const std::string& message)
{
    // Closing the helper's input ends the program (if it still runs) and the helper. Not from inside the helper's
    // own callback, which may be what called this: once it has returned.
    if (helper_)
        wxTheApp->CallAfter([helper = std::shared_ptr<HelperProcess>(std::move(helper_))] {});
    stop_.reset();
    started_ = false;
    waiting_ = false;
    marks_.HideCurrentLine();
    marks_.UnlockText();
    host_.HideDebugPane();
    if (!message.empty())
        host_.SetMessageLine(message);
}

} // namespace tolvik
