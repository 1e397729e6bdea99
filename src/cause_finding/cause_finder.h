// The cause search driven by messages, for the editor: each candidate text goes out as a "try" message and the
// search goes on when the "checked" answer comes back through the main loop, so that nothing waits. The result is
// handed on only when the search is over and the editor's text is still the one searched.
#pragma once

#include "cause_finding/cause_search.h"
#include "compiling/protocol_records.h"

#include <functional>
#include <memory>
#include <string>

namespace tolvik {

class CauseFinder {
public:
    // `send` writes a message to the service's standard input (false: the service is not ready, the search ends
    // without a cause); `clock` gives milliseconds; `version` the editor's count of changes now; `found` receives a
    // cause. The "try" messages are numbered from `firstId` up, apart from the numbers of the editor's other checks.
    CauseFinder(std::function<bool(const std::string&)> send, std::function<double()> clock,
        std::function<long()> version, std::function<void(const FoundCause&)> found, long firstId = 1'000'000'000);

    // Starts the search for `request`'s error in the file `fileName` of `folder`; a search still running is dropped.
    // A request whose error has no code (the cold javac's words carry none) first sends the text itself, checked with
    // attribution, and searches from the first error the service gives.
    void Start(CauseRequest request, const std::string& folder, const std::string& fileName, SearchBudget budget = {});
    // An answer from the service: true when it was the one this search waits for (it is then used up).
    bool OnAnswer(const ProtocolMessage& message);
    bool Running() const { return search_ != nullptr || unchecked_ != nullptr; }

private:
    void SendNext();

    std::function<bool(const std::string&)> send_;
    std::function<double()> clock_;
    std::function<long()> version_;
    std::function<void(const FoundCause&)> found_;
    long nextId_;
    long awaited_ = -1;
    std::string folder_;
    std::string fileName_;
    std::unique_ptr<CauseSearch> search_;
    std::unique_ptr<CauseRequest> unchecked_; // a request whose first error the service has yet to give
    SearchBudget budget_;
    double started_ = 0;
};

} // namespace tolvik
