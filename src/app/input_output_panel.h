// The input/output panel under the editor: its four buttons (compile, run, save and reload the files) beside the
// "input" and "output" tabs, which show input.txt and output.txt of the program's folder.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>
#include <wx/panel.h>

class wxNotebook;
class wxTextCtrl;

namespace tolvik {

struct CommandRow;

class InputOutputPanel : public wxPanel {
public:
    // The height the panel opens with under the editor.
    static constexpr int kHeight = 100;

    // `runCommand` runs a button's command the way the window runs its commands. The panel starts hidden.
    InputOutputPanel(wxWindow* parent, std::function<void(const CommandRow&)> runCommand);

    wxTextCtrl& InputText() { return *inputText_; } // the input.txt tab
    wxTextCtrl& OutputText() { return *outputText_; } // the output.txt tab
    wxNotebook& Tabs() { return *tabs_; }
    // The buttons by the names of their commands.
    const std::map<std::string, wxWindow*>& Buttons() const { return buttons_; }

    // The buttons are off while the panel's compile or run is going on.
    void SetBusy(bool busy);
    // Whether the pupil typed into a tab since it was loaded or saved.
    bool HasEdits() const;

    // Both tabs from the files in `workDir` (a folder ending with "/"); empty for a missing file.
    void Reload(const std::string& workDir);
    void ReloadOutput(const std::string& workDir);
    // Brings the "output" tab to the front: after a run the pupil looks for the result there.
    void ShowOutputTab();
    // Both tabs written to their files in `workDir`; a tab that shows only the beginning of a large file is not.
    void Save(const std::string& workDir);
    // What the panel's run printed, shown in the "output" tab in place of output.txt (only its beginning, read-only,
    // when it is longer than the tab shows); the tab then counts as unedited.
    void ShowPrinted(const std::string& bytes);
    // The folder the tabs' text came from: the one they were last loaded from or saved to; empty before the first
    // load. Their text is written nowhere else.
    const std::string& Folder() const { return folder_; }
    // Tabs not loaded yet take `folder` as the one their text belongs to, keeping what was typed into them.
    void AdoptFolder(const std::string& folder)
    {
        if (folder_.empty())
            folder_ = folder;
    }
    // The files of the tabs the pupil edited since they were loaded or saved ("input.txt", "output.txt").
    std::vector<std::string> EditedFiles() const;
    // The tabs the pupil edited written to their files in Folder(), the others left as they are; the names of the
    // files written. Throws CommandError as saving does, and the tabs then stay edited.
    std::vector<std::string> SaveEdits();

private:
    wxNotebook* tabs_ = nullptr;
    wxTextCtrl* inputText_ = nullptr;
    wxTextCtrl* outputText_ = nullptr;
    std::map<std::string, wxWindow*> buttons_;
    bool inputCut_ = false; // the tab shows only the beginning of a large file
    bool outputCut_ = false;
    std::string folder_;
};

} // namespace tolvik
