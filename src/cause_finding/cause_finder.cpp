// The cause search step by step, one "try" message at a time.
#include "cause_finding/cause_finder.h"

#include "cause_finding/service_checker.h"

namespace tolvik {

// Each "try" takes nextId_ and then increments it, so the ids only grow; OnAnswer matches an
// answer to the one id kept in awaited_.
CauseFinder::CauseFinder(std::function<bool(const std::string&)> send, std::function<double()> clock,
    std::function<long()> version, std::function<void(const FoundCause&)> found, long firstId)
    : send_(std::move(send))
    , clock_(std::move(clock))
    , version_(std::move(version))
    , found_(std::move(found))
    , nextId_(firstId)
{
}

void CauseFinder::Start(
    CauseRequest request, const std::string& folder, const std::string& fileName, SearchBudget budget)
{
    // Every later "try" message is built from these fields. `started_` is read before the first
    // send, so the attribution-only first check counts against the same time budget.
    folder_ = folder;
    fileName_ = fileName;
    budget_ = budget;
    started_ = clock_();
    // Both pointers are cleared so that an earlier search is dropped. Its pending answer no longer
    // matches, because awaited_ is given a new id or -1 below.
    search_.reset();
    unchecked_.reset();
    // A request without an error code cannot choose a parse or attribute mode or candidates yet.
    // The whole text is checked with attribution first, and the request waits in unchecked_ until
    // that answer arrives.
    if (request.error.code.empty()) {
        awaited_ = nextId_++;
        const std::string message = TryMessage(awaited_, CheckMode::Attribute, folder_, fileName_, request.source);
        unchecked_ = std::make_unique<CauseRequest>(std::move(request));
        // If the send fails, the request is cleared: Running() becomes false and found_ is never
        // called.
        if (!send_(message)) {
            unchecked_.reset();
            awaited_ = -1;
        }
        return;
    }
    search_ = std::make_unique<CauseSearch>(std::move(request), budget_, started_);
    SendNext();
}

void CauseFinder::SendNext()
{
    // The pupil typed since: whatever the search finds is for a text no longer there.
    const auto trial = search_ && version_() == search_->Version() ? search_->Next(clock_()) : std::nullopt;
    if (!trial) {
        // search_ is moved out before found_ runs, so Running() already reports false inside the
        // callback. Result is asked with the current version, so a text edited since gives no
        // cause.
        std::unique_ptr<CauseSearch> over = std::move(search_);
        awaited_ = -1;
        if (over) {
            if (const auto cause = over->Result(version_()))
                found_(*cause);
        }
        return;
    }
    awaited_ = nextId_++;
    // If the send fails, the search ends silently, even if it already holds a counted edit.
    if (!send_(TryMessage(awaited_, trial->mode, folder_, fileName_, trial->text))) {
        search_.reset();
        awaited_ = -1;
    }
}

bool CauseFinder::OnAnswer(const ProtocolMessage& message)
{
    // Returning false passes answers to the editor's other checks, and stale answers, back to the
    // caller unused.
    if (!Running() || message.records.empty() || message.Head().Field(0) != std::to_string(awaited_))
        return false;
    if (unchecked_) {
        std::unique_ptr<CauseRequest> request = std::move(unchecked_);
        const CheckAnswer first = AnswerOf(message);
        awaited_ = -1;
        // A clean text, an unavailable service, or a text changed since all end the search without
        // a cause. The answer was still the awaited one, so it counts as used.
        if (first.state != CheckAnswer::State::Error || version_() != request->version)
            return true;
        request->error = first.error;
        // The first check is part of the search's time: the budget runs from the start.
        search_ = std::make_unique<CauseSearch>(std::move(*request), budget_, started_);
        SendNext();
        return true;
    }
    // Here search_ is non-null, because Running() held and unchecked_ was empty.
    search_->Answer(AnswerOf(message));
    SendNext();
    return true;
}

} // namespace tolvik
