// One debugging run at a time: the helper started and fed, the pupil's program started in the terminal through the
// debug script, the helper's messages turned into the marks, the panes and the message line, and everything of the
// run ended when the program ends, on Stop, and when the session goes (the editor closes).
#pragma once

#include "debugging/debug_host.h"
#include "debugging/debug_protocol.h"
#include "debugging/value_texts.h"
#include "foundation/ui_services.h"

#include <memory>
#include <optional>
#include <string>

namespace tolvik {

class HelperProcess;

class DebugSession {
public:
    DebugSession(DebugHost& host, DebugMarks& marks, UiServices& ui);
    ~DebugSession();
    DebugSession(const DebugSession&) = delete;
    DebugSession& operator=(const DebugSession&) = delete;

    // "Отладка": starts the helper, then the program; while the program runs under it, the same as Continue.
    void Start();
    // "Точка остановки" on the caret's line, and a click on a line's number.
    void ToggleBreakpoint();
    void ToggleBreakpointAt(int line);
    // "Шаг", "Шаг внутрь", "Шаг наружу", "Продолжить": only while the program is stopped.
    void Step(StepKind kind);
    void Continue();
    // "Остановить отладку": ends the program and the helper, the marks go.
    void Stop();
    // Ends a run, if one goes on, without a word: the text is being replaced (New, Open).
    void EndQuietly();

    bool Active() const { return helper_ != nullptr; }
    bool ProgramStarted() const { return started_; }
    // The stop shown; nothing while the program runs.
    const std::optional<DebugStop>& CurrentStop() const { return stop_; }
    bool WaitingForInput() const { return waiting_; }
    // How many stops have been shown, for the tests to tell a step's stop from the one before on the same line.
    int StopsShown() const { return stops_; }
    // The pid of the helper (-1 when none), for the tests' look at what is left.
    int HelperPid() const;

private:
    void OnOutput(const std::string& bytes);
    void OnHelperEnded(int run);
    void Handle(const HelperMessage& message);
    void ShowStop();
    void ShowFrame(std::size_t index);
    // Ends the run: the helper closed (it ends the program), marks and panes gone, `message` on the message line.
    void End(const std::string& message);
    void AskToStopForEdit();

    DebugHost& host_;
    DebugMarks& marks_;
    UiServices& ui_;
    std::unique_ptr<HelperProcess> helper_;
    HelperMessageReader reader_;
    ChangeMarks changes_;
    std::optional<DebugStop> stop_;
    int stops_ = 0;
    int runs_ = 0; // the number of the latest run, so that an earlier run's helper cannot end it
    std::string file_; // "Main.java"
    bool listening_ = false; // the helper said where it listens
    bool started_ = false;
    bool waiting_ = false;
    bool asking_ = false;
    // Lets a callback that comes after the session has gone find nothing to do.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace tolvik
