// Candidate texts checked by the compile service, one "try" at a time.
#include "cause_finding/service_checker.h"

#include <algorithm>

namespace tolvik {

std::string TryMessage(
    long id, CheckMode mode, const std::string& folder, const std::string& fileName, const std::string& text)
{
    std::string message = Record("try", {std::to_string(id), mode == CheckMode::Parse ? "parse" : "attribute"});
    message += BlobRecord("folder", {}, folder);
    message += BlobRecord("file", {}, fileName);
    message += BlobRecord("source", {}, text);
    return message + kEndOfMessage;
}

CheckAnswer AnswerOf(const ProtocolMessage& message)
{
    CheckAnswer answer;
    if (message.records.empty() || message.Head().word != "checked")
        return answer;
    for (const ProtocolRecord* diagnostic : message.All("diagnostic")) {
        if (diagnostic->Field(0) != "ERROR")
            continue;
        answer.state = CheckAnswer::State::Error;
        answer.error.line = static_cast<int>(diagnostic->Number(1, 0));
        answer.error.column = static_cast<int>(std::max(0LL, diagnostic->Number(2, 1) - 1));
        answer.error.code = diagnostic->Field(5);
        return answer;
    }
    // A failed status without an error diagnostic (javac could not run at all) tells nothing.
    answer.state = message.Head().Number(1, -1) == 0 ? CheckAnswer::State::Clean : CheckAnswer::State::Unavailable;
    return answer;
}

ServiceChecker::ServiceChecker(
    ServiceChannel& channel, std::string folder, std::string fileName, int timeoutMilliseconds)
    : channel_(channel)
    , folder_(std::move(folder))
    , fileName_(std::move(fileName))
    , timeout_(timeoutMilliseconds)
{
}

CheckAnswer ServiceChecker::Check(const std::string& text, CheckMode mode)
{
    if (broken_)
        return {};
    const long id = nextId_++;
    if (!channel_.Send(TryMessage(id, mode, folder_, fileName_, text))) {
        broken_ = true;
        return {};
    }
    // Answers come in the order asked; one of an earlier, abandoned check is skipped.
    while (const auto message = channel_.Next(timeout_)) {
        if (!message->records.empty() && message->Head().Field(0) == std::to_string(id))
            return AnswerOf(*message);
    }
    broken_ = true;
    return {};
}

} // namespace tolvik
