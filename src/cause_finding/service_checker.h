// A checker over the compile service's protocol (docs/compile-service.md): each candidate text goes to the service
// as a "try" message on its standard input and the "checked" answer is read back from its standard output. It
// waits for each answer, so it suits the tests and the bench; the editor sends the same messages without waiting
// (TryMessage, AnswerOf) from its main loop.
#pragma once

#include "cause_finding/cause_search.h"
#include "compiling/protocol_records.h"

#include <string>
#include <sys/types.h>

namespace tolvik {

// The "try" message checking `text` as the file `fileName` of `folder` (absolute) in `mode`.
std::string TryMessage(
    long id, CheckMode mode, const std::string& folder, const std::string& fileName, const std::string& text);

// javac's first error in a "checked" answer (its first ERROR diagnostic); Clean when there is none; Unavailable for
// any other answer ("dropped", "error", a broken one).
CheckAnswer AnswerOf(const ProtocolMessage& message);

class ServiceChecker : public CompileChecker {
public:
    // Talks to a service through `toService` (its standard input) and `fromService` (its standard output); the
    // descriptors stay the caller's. An answer later than `timeoutMilliseconds` makes the checker unavailable.
    ServiceChecker(
        int toService, int fromService, std::string folder, std::string fileName, int timeoutMilliseconds = 5000);
    CheckAnswer Check(const std::string& text, CheckMode mode) override;
    // The file the next texts are checked as ("Main.java").
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }
    // Whether an answer failed to come (the service ended, broke the framing or took longer than the timeout).
    bool Broken() const { return broken_; }

private:
    bool WriteAll(const std::string& bytes);

    int to_;
    int from_;
    std::string folder_;
    std::string fileName_;
    int timeout_;
    long nextId_ = 1;
    bool broken_ = false;
    MessageReader reader_;
};

// The compile service started with pipes on its standard input and output, for the tests and the bench: `java`
// -jar `jar` --socket `socket`. Ended (its input closed, then waited for) when destroyed.
class StartedService {
public:
    StartedService(const std::string& java, const std::string& jar, const std::string& socket);
    ~StartedService();
    StartedService(const StartedService&) = delete;
    StartedService& operator=(const StartedService&) = delete;

    // Reads the service's first message: true after "ready …", false after "unavailable …", an end or the timeout.
    bool WaitReady(int timeoutMilliseconds);
    int ToService() const { return to_; }
    int FromService() const { return from_; }

private:
    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
};

} // namespace tolvik
