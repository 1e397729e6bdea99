// The search for the cause of a compile error: the candidate edits around javac's first error are tried with the
// warm compiler, the likeliest first, within a budget; an edit counts when javac's first error at that place goes
// away and no new error appears before it. The smallest counted edit is the cause, ties going to the most frequent
// kind of novice mistake. When no edit counts, or the text has changed since, there is no cause: the table's
// explanation stands alone, never a guess dressed as a cause.
#pragma once

#include "cause_finding/candidate_edits.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tolvik {

// parse: syntax only, a few milliseconds warm; attribute: every error javac gives.
enum class CheckMode { Parse, Attribute };

// What the compiler says of a candidate text: no error, its first error, or nothing to say (no warm compiler, the
// check failed), which ends the search without a cause.
struct CheckAnswer {
    enum class State { Clean, Error, Unavailable };
    State state = State::Unavailable;
    FirstError error; // with Error
};

// Checks a text in memory: plain data in, javac's first error out. Implemented over the compile service's protocol
// (ServiceChecker) and, in the tests, by a table of javac's real answers.
class CompileChecker {
public:
    virtual ~CompileChecker() = default;
    virtual CheckAnswer Check(const std::string& text, CheckMode mode) = 0;
};

// The mode javac's first error needs for its candidates to be judged: parse for a syntax error, attribute otherwise.
CheckMode ModeFor(const FirstError& error);

struct CauseRequest {
    std::string source; // the text javac's first error was found in, UTF-8
    FirstError error;
    long version = 0; // the editor's count of changes when the text was taken
    std::vector<std::string> knownNames; // standard names of the word lists
};

struct SearchBudget {
    double milliseconds = 300;
    int checks = 60; // candidate texts sent to the compiler, confirmations included
};

struct FoundCause {
    CandidateEdit edit;
    long version = 0;
    int checks = 0; // how many texts the search sent
};

// The search as steps, for a caller that sends each text and feeds the answer back when it comes (the editor, on
// its main loop): Next gives the text to check, Answer takes the compiler's word on it. The clock is the caller's
// (milliseconds, any origin), so that the tests need no timing.
class CauseSearch {
public:
    CauseSearch(CauseRequest request, SearchBudget budget, double startMilliseconds);

    struct Trial {
        std::string text;
        CheckMode mode;
    };
    // The next text to check, or nothing when the search is over (a cause found, the candidates or the budget spent,
    // the compiler unavailable).
    std::optional<Trial> Next(double nowMilliseconds);
    // The compiler's answer to the text Next gave last.
    void Answer(const CheckAnswer& answer);

    bool Over() const { return over_; }
    // The cause, when one counted and the editor's text is still the one searched (`currentVersion`).
    std::optional<FoundCause> Result(long currentVersion) const;
    int Checks() const { return checks_; }
    long Version() const { return request_.version; }

private:
    enum class Verdict { NotCounted, Counted, Clean };
    Verdict Judge(const CheckAnswer& answer, const CandidateEdit& edit, bool confirming) const;
    void Settle(const CandidateEdit& edit, Verdict verdict);

    CauseRequest request_;
    SearchBudget budget_;
    double start_;
    CheckMode mode_;
    std::vector<CandidateEdit> candidates_;
    size_t next_ = 0;
    int checks_ = 0;
    bool over_ = false;
    bool waiting_ = false;
    bool confirming_ = false; // the last text sent is a parse-clean candidate checked again with attribution
    size_t current_ = 0;
    std::optional<CandidateEdit> best_;
    bool bestClean_ = false;
};

// The whole search at once, for the tests and the bench: each text goes to `checker` in turn. `currentVersion` is
// asked at the end; a text changed meanwhile gives no cause.
std::optional<FoundCause> FindCause(const CauseRequest& request, CompileChecker& checker,
    const std::function<double()>& clock, const std::function<long()>& currentVersion, SearchBudget budget = {});

} // namespace tolvik
