// Asking a program for its version through wx's asynchronous processes.
#include "tools/version_query.h"

#include <wx/process.h>
#include <wx/stream.h>
#include <wx/utils.h>

namespace tolvik {
namespace {

std::string Drained(wxInputStream* stream)
{
    std::string text;
    if (!stream)
        return text;
    char buffer[4096];
    while (stream->CanRead()) {
        stream->Read(buffer, sizeof buffer);
        const size_t read = stream->LastRead();
        if (read == 0)
            break;
        text.append(buffer, read);
    }
    return text;
}

// Deletes itself once the program has ended and the answer is handed over.
class VersionProcess : public wxProcess {
public:
    VersionProcess(
        std::function<bool()> stillWanted, std::function<void(const std::string&, const std::string&)> answered)
        : stillWanted_(std::move(stillWanted))
        , answered_(std::move(answered))
    {
        Redirect();
    }

    void OnTerminate(int, int) override
    {
        const std::string output = Drained(GetInputStream());
        const std::string errors = Drained(GetErrorStream());
        if (stillWanted_())
            answered_(output, errors);
        delete this;
    }

private:
    std::function<bool()> stillWanted_;
    std::function<void(const std::string&, const std::string&)> answered_;
};

} // namespace

void AskVersion(const std::string& program, std::function<bool()> stillWanted,
    std::function<void(const std::string& output, const std::string& errors)> answered)
{
    auto* process = new VersionProcess(stillWanted, answered);
    const char* const argv[] = {program.c_str(), "-version", nullptr};
    if (wxExecute(argv, wxEXEC_ASYNC, process) == 0) {
        // Not started; wx has not taken the process object over.
        delete process;
        if (stillWanted())
            answered("", "");
    }
}

} // namespace tolvik
