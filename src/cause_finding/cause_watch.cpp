// The cause search wired to the editor's errors, the compile service and the message line.
#include "cause_finding/cause_watch.h"

#include "cause_finding/cause_finder.h"
#include "cause_finding/cause_texts.h"
#include "compiling/compile_service.h"
#include "editing/source_editor.h"
#include "running/compile_errors_view.h"

#include <algorithm>
#include <chrono>

namespace tolvik {

namespace {

// The "try" messages' numbers, apart from the typing check's, which count up from 1.
constexpr long kFirstTryId = 1'000'000'000;

double NowMilliseconds()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

CauseWatch::CauseWatch(SourceEditor& editor, CompileErrorsView& errors, CompileServiceKeeper& service)
    : editor_(editor)
    , errors_(errors)
    , service_(service)
    , finder_(std::make_unique<CauseFinder>([this](const std::string& message) { return service_.SendTry(message); },
          &NowMilliseconds, [this] { return version_; }, [this](const FoundCause& cause) { OnFound(cause); },
          kFirstTryId))
{
    editor_.Bind(wxEVT_STC_MODIFIED, &CauseWatch::OnModified, this);
    errors_.onFirstErrorShown = [this](const ShownFirstError& error) { OnFirstError(error); };
    service_.onTryAnswer = [this](const ProtocolMessage& message) {
        if (finder_->OnAnswer(message))
            return true;
        // The answer to a search dropped since (a newer error shown) is a try's all the same: no check waits for it.
        const std::string id = message.records.empty() ? std::string() : message.Head().Field(0);
        return id.size() >= 10 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })
            && std::stol(id) >= kFirstTryId;
    };
}

CauseWatch::~CauseWatch()
{
    service_.onTryAnswer = nullptr;
    errors_.onFirstErrorShown = nullptr;
    editor_.Unbind(wxEVT_STC_MODIFIED, &CauseWatch::OnModified, this);
}

void CauseWatch::OnModified(wxStyledTextEvent& event)
{
    event.Skip();
    if (!(event.GetModificationType() & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)))
        return;
    // A search still running is for the text before: its result is dropped by the finder.
    ++version_;
    shown_.reset();
}

void CauseWatch::OnFirstError(const ShownFirstError& error)
{
    shown_.reset();
    if (!service_.IsReady() || error.line < 1)
        return;
    CauseRequest request;
    request.source = error.source;
    request.error = {error.line, std::max(error.column, 0), error.code};
    request.version = version_;
    request.knownNames = error.knownNames;
    source_ = error.source;
    errorLine_ = error.line;
    explanation_ = error.explanation;
    SearchBudget budget;
    if (budgetMilliseconds_ > 0)
        budget.milliseconds = budgetMilliseconds_;
    finder_->Start(std::move(request), error.folder, error.fileName, budget);
}

void CauseWatch::OnFound(const FoundCause& cause)
{
    if (cause.version != version_ || cause.edit.changes.empty())
        return;
    const CausePlace place = PlaceOfEdit(source_, cause.edit);
    if (!errors_.ShowFoundCause(
            CauseMessageLine(source_, cause.edit, errorLine_, explanation_), place.line, place.column))
        return;
    shown_ = std::make_unique<FoundCause>(cause);
    if (onCauseShown)
        onCauseShown();
}

bool CauseWatch::ShowFix()
{
    if (!shown_ || shown_->version != version_)
        return false;
    // The characters to remove, or where the ones to add go: from the first change to the end of the last.
    const TextChange& first = shown_->edit.changes.front();
    const TextChange& last = shown_->edit.changes.back();
    const int start = static_cast<int>(first.offset);
    int end = static_cast<int>(last.offset + last.removed);
    if (end == start) // only an insertion: the character after the place, so that it is seen
        end = std::min(editor_.PositionAfter(start), editor_.GetLength());
    editor_.SetSelection(start, end);
    return true;
}

} // namespace tolvik
