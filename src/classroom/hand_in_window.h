// "Сдать работу": shows the task's name and the pupil's name before sending (both may be corrected), the shared
// folder and what its rights let other pupils do, and sends the program with "Сдать".
#pragma once

#include "running/test_check_host.h"
#include "shared_ui/secondary_window.h"

#include <string>

class wxButton;
class wxStaticText;
class wxTextCtrl;

namespace tolvik {

class HandInHost;
class Workbench;

class HandInWindow : public SecondaryWindow {
public:
    HandInWindow(Workbench& workbench, HandInHost& host);
    ~HandInWindow() override;

    // The command: saves the program, fills the window and opens it; false when there was nothing to hand in.
    bool Prepare();
    // "Сдать": copies the files; the message line says when; the window closes. An error is shown in Russian and
    // the window stays open.
    void Send();

    wxTextCtrl& TaskField() { return *taskField_; }
    wxTextCtrl& PupilField() { return *pupilField_; }
    wxStaticText& FolderLabel() { return *folderLabel_; }
    wxStaticText& WarningLabel() { return *warningLabel_; }
    wxButton& SendButton() { return *sendButton_; }

private:
    // The folder's rights and a missing task folder, said before anything is written (the pupil may still decide
    // not to hand in); again when the pupil corrects the task's name.
    void ShowFolderCheck();

    Workbench& workbench_;
    HandInHost& host_;
    ProgramToCheck program_;
    std::string folder_;
    wxTextCtrl* taskField_ = nullptr;
    wxTextCtrl* pupilField_ = nullptr;
    wxStaticText* folderLabel_ = nullptr;
    wxStaticText* warningLabel_ = nullptr;
    wxButton* sendButton_ = nullptr;
};

} // namespace tolvik
