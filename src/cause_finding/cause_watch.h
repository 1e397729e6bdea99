// The cause search in the editor: when a compile or a typed check has shown a first error and the warm service is
// ready, small edits are tried through the service one "try" message at a time on the main loop; the cause found
// for the text still in the editor goes to the message line, and "Показать исправление" selects the characters the
// edit adds or removes. Nothing here changes the pupil's text, nor moves the caret, the scroll or the focus by
// itself. With no service, or no edit that counts, the table's explanation stays as it was.
#pragma once

#include <functional>
#include <memory>
#include <string>

class wxStyledTextEvent;

namespace tolvik {

// Only declared here: the window that owns this also includes the typing check's records, whose names the search's
// own records share.
class CauseFinder;
struct FoundCause;
class CompileErrorsView;
class CompileServiceKeeper;
class SourceEditor;
struct ShownFirstError;

class CauseWatch {
public:
    CauseWatch(SourceEditor& editor, CompileErrorsView& errors, CompileServiceKeeper& service);
    ~CauseWatch();
    CauseWatch(const CauseWatch&) = delete;
    CauseWatch& operator=(const CauseWatch&) = delete;

    // Selects the characters the shown cause's edit adds around or removes (the caret goes to its end, as any
    // selection puts it); false when no cause is shown for the text in the editor.
    bool ShowFix();
    bool HasFix() const { return shown_ != nullptr; }
    // The search's time (0: its usual budget). The tests give it all the time it needs, so that only the number of
    // checks bounds it and a busy machine cannot change what is found.
    void SetTimeBudget(double milliseconds) { budgetMilliseconds_ = milliseconds; }
    // Called after a found cause has been put in the message line (tests and benchmarks wait for it).
    std::function<void()> onCauseShown;

private:
    void OnFirstError(const ShownFirstError& error);
    void OnFound(const FoundCause& cause);
    void OnModified(wxStyledTextEvent& event);

    SourceEditor& editor_;
    CompileErrorsView& errors_;
    CompileServiceKeeper& service_;
    long version_ = 0; // the editor's count of changes
    double budgetMilliseconds_ = 0;
    std::unique_ptr<CauseFinder> finder_;
    std::string source_; // the text searched
    int errorLine_ = 0;
    std::string explanation_;
    std::unique_ptr<FoundCause> shown_; // the cause in the message line, for the text in the editor
};

} // namespace tolvik
