// What the benches that drive the real window answer in place of a person: every question "no", every message
// printed, so that nothing waits.
#pragma once

#include "foundation/ui_services.h"

#include <cstdio>
#include <optional>
#include <string>

namespace bench {

class PrintingUi : public tolvik::UiServices {
public:
    std::optional<std::string> ChooseFileToOpen(const tolvik::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> ChooseFileToSave(const tolvik::FileDialogRequest&) override { return std::nullopt; }
    tolvik::SaveAnswer AskSaveChanges(const std::string&) override { return tolvik::SaveAnswer::Cancel; }
    void ShowMessage(const std::string& text) override { std::fprintf(stderr, "message: %s\n", text.c_str()); }
    void ShowError(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
    bool Confirm(const std::string& question, tolvik::SafeAnswer) override
    {
        std::fprintf(stderr, "question: %s\n", question.c_str());
        return false;
    }
};

} // namespace bench
