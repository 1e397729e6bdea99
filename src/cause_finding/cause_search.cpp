// The search for the smallest edit the compiler accepts, within a budget.
#include "cause_finding/cause_search.h"

#include <algorithm>

namespace tolvik {
namespace {

constexpr int kStructuralPenalty = 20;

bool StartsWith(const std::string& text, std::string_view start)
{
    return text.compare(0, start.size(), start) == 0;
}

// Where a position of the edited text was in the original: a place inside an inserted piece counts as the
// piece's own place.
size_t OriginalOffset(const CandidateEdit& edit, size_t editedOffset)
{
    long shift = 0;
    for (const auto& change : edit.changes) {
        const size_t start = change.offset + shift;
        if (editedOffset < start)
            break;
        if (editedOffset < start + change.inserted.size())
            return change.offset;
        shift += static_cast<long>(change.inserted.size()) - static_cast<long>(change.removed);
    }
    return static_cast<size_t>(std::max(0L, static_cast<long>(editedOffset) - shift));
}

} // namespace

CheckMode ModeFor(const FirstError& error)
{
    // The parser's errors; every other one comes from attribution and needs it to be seen going away.
    static const char* const parserCodes[] = {"compiler.err.expected", "compiler.err.illegal.", "compiler.err.not.stmt",
        "compiler.err.premature.eof", "compiler.err.unclosed.", "compiler.err.empty.char.lit",
        "compiler.err.else.without.if", "compiler.err.invalid.meth.decl.ret.type.req", "compiler.err.orphaned",
        "compiler.err.dot.class.expected", "compiler.err.variable.not.allowed", "compiler.err.malformed.fp.lit",
        "compiler.err.catch.without.try", "compiler.err.finally.without.try", "compiler.err.class.not.allowed"};
    for (const char* code : parserCodes) {
        if (StartsWith(error.code, code))
            return CheckMode::Parse;
    }
    return CheckMode::Attribute;
}

CauseSearch::CauseSearch(CauseRequest request, SearchBudget budget, double startMilliseconds)
    : request_(std::move(request))
    , budget_(budget)
    , start_(startMilliseconds)
    , mode_(ModeFor(request_.error))
    , candidates_(CandidateEdits(request_.source, request_.error, request_.knownNames))
{
    // A text that parses is mended by a name or a sign put right, seldom by a token added or taken away; and each
    // attribution costs tens of milliseconds, so the budget goes to the likely ones first.
    if (mode_ == CheckMode::Attribute) {
        for (auto& edit : candidates_) {
            const bool structural = edit.kind == EditKind::InsertSymbol || edit.kind == EditKind::WrapCondition
                || edit.kind == EditKind::CloseBlockAbove
                || (edit.kind == EditKind::DeleteToken && edit.removedText != ";");
            if (structural)
                edit.order += kStructuralPenalty;
        }
        std::stable_sort(candidates_.begin(), candidates_.end(),
            [](const CandidateEdit& a, const CandidateEdit& b) { return a.order < b.order; });
    }
}

std::optional<CauseSearch::Trial> CauseSearch::Next(double nowMilliseconds)
{
    if (over_ || waiting_)
        return std::nullopt;
    if (checks_ >= budget_.checks || nowMilliseconds - start_ >= budget_.milliseconds) {
        over_ = true;
        return std::nullopt;
    }
    if (!confirming_) {
        // Past the best counted edit's size nothing can win any more.
        while (next_ < candidates_.size() && best_ && candidates_[next_].size > best_->size)
            ++next_;
        if (next_ >= candidates_.size()) {
            over_ = true;
            return std::nullopt;
        }
        current_ = next_++;
    }
    ++checks_;
    waiting_ = true;
    return Trial{Applied(request_.source, candidates_[current_]), confirming_ ? CheckMode::Attribute : mode_};
}

CauseSearch::Verdict CauseSearch::Judge(const CheckAnswer& answer, const CandidateEdit& edit, bool confirming) const
{
    if (answer.state == CheckAnswer::State::Clean)
        return Verdict::Clean;
    // A bracket or quote opened by the edit makes javac stop at the end of the file or line, however far away.
    const bool leftOpen
        = answer.error.code == "compiler.err.premature.eof" || StartsWith(answer.error.code, "compiler.err.unclosed.");
    if (leftOpen && answer.error.code != request_.error.code)
        return Verdict::NotCounted;
    // An error without a place (a file javac cannot read, an option) tells nothing about the edit.
    if (answer.error.line < 1)
        return Verdict::NotCounted;
    const std::string edited = Applied(request_.source, edit);
    const size_t at = OriginalOffset(edit, OffsetOfError(edited, answer.error));
    const int line = LineAtOffset(request_.source, at);
    // A new error on javac's line or the next is most often the same mistake moved by the edit, not mended.
    const int editLine = LineAtOffset(request_.source, edit.changes.back().offset);
    // Attribution's error above both the edit and the syntax error was there all along, hidden by it; one below
    // them may as well be the edit's own doing ("int sum, ma = 0;" parses, and then "summa" is unknown).
    if (confirming)
        return line < std::min(request_.error.line, LineAtOffset(request_.source, edit.changes.front().offset))
            ? Verdict::Counted
            : Verdict::NotCounted;
    // A brace added or taken away moves javac's next error anywhere: such an edit counts only when all compiles.
    const bool brace = edit.kind == EditKind::CloseBlockAbove
        || std::any_of(edit.changes.begin(), edit.changes.end(), [&](const TextChange& change) {
               return change.inserted.find_first_of("{}") != std::string::npos
                   || request_.source.substr(change.offset, change.removed).find_first_of("{}") != std::string::npos;
           });
    const int past = std::max(request_.error.line, editLine) + 2;
    if (line >= past && !brace)
        return Verdict::Counted;
    return Verdict::NotCounted;
}

void CauseSearch::Settle(const CandidateEdit& edit, Verdict verdict)
{
    if (verdict == Verdict::NotCounted)
        return;
    const bool clean = verdict == Verdict::Clean;
    const bool better = !best_ || (clean && !bestClean_)
        || (clean == bestClean_ && std::make_pair(edit.size, edit.rank) < std::make_pair(best_->size, best_->rank));
    if (better) {
        best_ = edit;
        bestClean_ = clean;
    }
    // A one-token edit after which the text compiles cannot be beaten.
    if (clean && edit.size == 1)
        over_ = true;
}

void CauseSearch::Answer(const CheckAnswer& answer)
{
    if (!waiting_)
        return;
    waiting_ = false;
    if (answer.state == CheckAnswer::State::Unavailable) {
        over_ = true;
        return;
    }
    const CandidateEdit& edit = candidates_[current_];
    const Verdict verdict = Judge(answer, edit, confirming_);
    // A syntax error mended is confirmed with attribution: "int sum, ma" parses as well as "int summa" does.
    if (!confirming_ && mode_ == CheckMode::Parse && verdict == Verdict::Clean) {
        confirming_ = true;
        return;
    }
    confirming_ = false;
    Settle(edit, verdict);
}

std::optional<FoundCause> CauseSearch::Result(long currentVersion) const
{
    if (!over_ || !best_ || currentVersion != request_.version)
        return std::nullopt;
    return FoundCause{*best_, request_.version, checks_};
}

std::optional<FoundCause> FindCause(const CauseRequest& request, CompileChecker& checker,
    const std::function<double()>& clock, const std::function<long()>& currentVersion, SearchBudget budget)
{
    CauseSearch search(request, budget, clock());
    while (const auto trial = search.Next(clock())) {
        search.Answer(checker.Check(trial->text, trial->mode));
        if (currentVersion() != request.version)
            return std::nullopt;
    }
    return search.Result(currentVersion());
}

} // namespace tolvik
