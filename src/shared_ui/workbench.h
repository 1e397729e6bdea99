// What a secondary window may ask of the window it belongs to: the state, the dialogs, the terminal for scripts, the
// completion words and starting a new program. The windows receive this instead of the main window itself, so each
// one shows in its constructor everything it can touch.
#pragma once

#include <string>
#include <vector>

class wxWindow;

namespace tolvik {

struct AppState;
class UiServices;

class Workbench {
public:
    virtual ~Workbench() = default;
    // The window the secondary windows are centred on and owned by.
    virtual wxWindow* Frame() = 0;
    virtual AppState& State() = 0;
    virtual UiServices& Ui() = 0;
    // The terminal program the scripts and JShell run in from now on.
    virtual void UseTerminal(const std::string& terminalName) = 0;
    // The words Ctrl+Space offers from now on.
    virtual void SetCompletionWords(std::vector<std::string> words) = 0;
    // Replaces the text by `lines` as a new program without a file, after asking about unsaved changes; false when
    // the pupil cancelled.
    virtual bool StartProgramFrom(const std::vector<std::string>& lines) = 0;
    // The settings window has saved the settings (the JDK, the fast compile switch may have changed).
    virtual void SettingsSaved() { }
};

} // namespace tolvik
