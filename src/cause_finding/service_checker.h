// A checker over the compile service's protocol (docs/compile-service.md): each candidate text goes to the service
// as a "try" message on its standard input and the "checked" answer is read back from its standard output. It
// waits for each answer, so it suits the tests and the bench; the editor sends the same messages without waiting
// (TryMessage, AnswerOf) from its main loop.
#pragma once

#include "cause_finding/cause_search.h"
#include "compiling/protocol_records.h"

#include <optional>
#include <string>

namespace tolvik {

// The "try" message checking `text` as the file `fileName` of `folder` (absolute) in `mode`.
std::string TryMessage(
    long id, CheckMode mode, const std::string& folder, const std::string& fileName, const std::string& text);

// javac's first error in a "checked" answer (its first ERROR diagnostic); Clean when there is none; Unavailable for
// any other answer ("dropped", "error", a broken one).
CheckAnswer AnswerOf(const ProtocolMessage& message);

// The service's two pipes as the checker needs them: a message sent whole, the next message waited for.
class ServiceChannel {
public:
    virtual ~ServiceChannel() = default;
    virtual bool Send(const std::string& bytes) = 0;
    // The next whole message; nothing after `timeoutMilliseconds`, at the service's end or on a broken framing.
    virtual std::optional<ProtocolMessage> Next(int timeoutMilliseconds) = 0;
};

class ServiceChecker : public CompileChecker {
public:
    // Checks texts as the file `fileName` ("Main.java") of `folder` (absolute). An answer later than
    // `timeoutMilliseconds` makes the checker unavailable for good: a late answer is never taken for another.
    ServiceChecker(ServiceChannel& channel, std::string folder, std::string fileName, int timeoutMilliseconds = 5000);
    CheckAnswer Check(const std::string& text, CheckMode mode) override;
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }
    bool Broken() const { return broken_; }

private:
    ServiceChannel& channel_;
    std::string folder_;
    std::string fileName_;
    int timeout_;
    long nextId_ = 1;
    bool broken_ = false;
};

} // namespace tolvik
