// Errors while the pupil types: the editor's events, the pause, the check sent and its answer shown.
#include "compiling/typing_check.h"

#include "compiling/compile_service.h"
#include "editing/source_analysis.h"
#include "editing/source_editor.h"
#include "foundation/paths.h"
#include "running/command_line.h"
#include "running/compile_errors_view.h"
#include "settings/app_state.h"

namespace tolvik {

TypingCheck::TypingCheck(
    SourceEditor& editor, CompileErrorsView& errors, CompileServiceKeeper& service, const AppState& state)
    : editor_(editor)
    , errors_(errors)
    , service_(service)
    , state_(state)
{
    editor_.Bind(wxEVT_STC_MODIFIED, &TypingCheck::OnModified, this);
    editor_.Bind(wxEVT_STC_UPDATEUI, &TypingCheck::OnUpdateUi, this);
    pause_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { CheckAt(CheckMoment::Pause); });
    service_.onAnswer = [this](const ProtocolMessage& message) { OnAnswer(message); };
}

TypingCheck::~TypingCheck()
{
    service_.onAnswer = nullptr;
    editor_.Unbind(wxEVT_STC_MODIFIED, &TypingCheck::OnModified, this);
    editor_.Unbind(wxEVT_STC_UPDATEUI, &TypingCheck::OnUpdateUi, this);
}

void TypingCheck::Saved()
{
    CheckAt(CheckMoment::Save);
}

void TypingCheck::TextReplaced()
{
    plan_.Edited();
    pause_.Stop();
    lineEdited_ = false;
}

void TypingCheck::OnModified(wxStyledTextEvent& event)
{
    event.Skip();
    if (!(event.GetModificationType() & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)))
        return;
    plan_.Edited();
    lineEdited_ = true;
    pause_.StartOnce(static_cast<int>(kTypingPause.count()));
}

void TypingCheck::OnUpdateUi(wxStyledTextEvent& event)
{
    event.Skip();
    const int line = editor_.LineFromPosition(editor_.GetCurrentPos());
    if (line == caretLine_)
        return;
    caretLine_ = line;
    // Enter splits the edited line and lands on the next: that counts as leaving it too.
    if (lineEdited_) {
        lineEdited_ = false;
        CheckAt(CheckMoment::LeftEditedLine);
    }
}

void TypingCheck::CheckAt(CheckMoment moment)
{
    if (!service_.IsReady())
        return;
    const std::size_t lines = static_cast<std::size_t>(editor_.GetLineCount());
    const std::size_t bytes = static_cast<std::size_t>(editor_.GetLength());
    const auto id = plan_.CheckAt(moment, lines, bytes);
    if (!id)
        return;
    pause_.Stop();
    TypedText text;
    // A new text without a file is checked in the work folder, where Save as will offer to put it.
    if (state_.CurrentFile.empty()) {
        text.folder = WithoutFinalSlashes(state_.WorkDir);
        text.fileName = UnsavedFileName(PublicClassName(editor_.Lines()));
    } else {
        text.folder = DirectoryPart(state_.CurrentFile);
        text.fileName = FileNamePart(state_.CurrentFile);
    }
    if (text.folder.empty())
        text.folder = "/";
    // The same options as the compile's, so that the same errors are found.
    text.options = {"-encoding", "utf8"};
    for (auto& option : SplitCommandLine(state_.JavacOptions))
        text.options.push_back(std::move(option));
    text.source = editor_.Bytes();
    checkedFile_ = text.fileName;
    service_.Send(CheckMessage(*id, text));
}

void TypingCheck::OnAnswer(const ProtocolMessage& message)
{
    const auto answer = ReadCheckAnswer(message);
    if (!answer || answer->kind != CheckAnswer::Kind::Checked || !plan_.IsCurrent(answer->id))
        return;
    errors_.ShowTypedCheck(answer->output, checkedFile_);
    if (onChecked)
        onChecked();
}

} // namespace tolvik
