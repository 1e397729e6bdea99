// The main window (Form1): toolbar, source editor, message line, input/output panel, main menu and the editor's
// context menu, with every control bound to its command. Commands are the public ...Click methods; each reads
// the controls, calls the logic with plain data and shows the result.
#pragma once

#include "app/app_state.h"
#include "app/startup.h"
#include "app/ui_services.h"
#include "build/build_commands.h"
#include "build/process_object.h"
#include "editing/documents.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <wx/frame.h>

class wxBitmapButton;
class wxButton;
class wxComboBox;
class wxDialog;
class wxMenu;
class wxMenuItem;
class wxNotebook;
class wxPanel;
class wxSplitterWindow;
class wxStaticText;
class wxTextCtrl;

namespace tolvik {

class SourceEditor;
class CompletionPopup; // editing aids
struct MenuEntry;

class JarPlusWindow;
class SettingsWindow;
class KeywordEditorWindow;
class AboutWindow;
class AuthorWindow;
class ProjectTemplatesWindow;
class RuntimeWindow;

// The secondary windows, created after the main window and opened modally by its commands.
struct SecondaryWindows {
    JarPlusWindow* Form2 = nullptr;
    SettingsWindow* Form3 = nullptr;
    KeywordEditorWindow* Form4 = nullptr;
    AboutWindow* Form5 = nullptr;
    AuthorWindow* Form6 = nullptr;
    ProjectTemplatesWindow* Form7 = nullptr;
    RuntimeWindow* Form8 = nullptr;
};

class MainWindow : public wxFrame, private DocumentView, private BuildView {
public:
    // Creates the window and runs its creation step (FormCreate) with `input`. Dialogs go through `ui`, started
    // programs through `launcher`.
    MainWindow(const StartupInput& input, UiServices& ui, ProcessLauncher& launcher);
    ~MainWindow() override;

    void AttachSecondaryWindows(const SecondaryWindows& windows) { forms_ = windows; }
    const SecondaryWindows& Forms() const { return forms_; }
    // Shows a secondary window modally; tests replace it to record the opening.
    std::function<void(wxDialog&)> showModal;

    AppState& State() { return state_; }
    UiServices& Ui() { return ui_; }
    // The document commands; SaveEditorTo saves the editor text for commands that save before they act.
    Documents& Docs() { return documents_; }
    // While a started program is waited for: repaint, take no input.
    void KeepRepainting() override;
    wxMenuItem* MenuItemNamed(const std::string& name) const;
    wxMenu* PopupMenu1() const { return popupMenu_.get(); }
    std::vector<std::string> CompletionWords;
    // Editing aids: the editor's completion pop-up, made on the first completion request.
    std::shared_ptr<CompletionPopup> SynCompletion1;

    // The child-process objects (see BuildCommands for what each is used for).
    ProcessObject ProcessUTF8_1;
    ProcessObject ProcessUTF8_2;
    ProcessObject ProcessUTF8_3;
    ProcessObject ProcessUTF8_4;

    // Controls, by the names the commands use.
    wxPanel* Panel1 = nullptr; // toolbar
    wxPanel* Panel2 = nullptr; // message line
    wxPanel* Panel3 = nullptr; // editor area
    wxPanel* Panel4 = nullptr; // input/output panel
    wxPanel* Panel5 = nullptr;
    wxSplitterWindow* Splitter1 = nullptr; // editor | input/output panel
    wxSplitterWindow* Splitter2 = nullptr; // above | message line
    SourceEditor* SynEdit1 = nullptr;
    wxTextCtrl* Memo1 = nullptr; // message line
    wxTextCtrl* Memo2 = nullptr; // input.txt
    wxTextCtrl* Memo3 = nullptr; // output.txt
    wxNotebook* PageControl1 = nullptr;
    wxComboBox* ComboBox1 = nullptr;
    wxStaticText* Label1 = nullptr;
    wxStaticText* Label2 = nullptr;
    wxButton* Button4 = nullptr;
    std::map<std::string, wxWindow*> Buttons; // SpeedButton4, BitBtn2, ... by name

    // Documents.
    void SpeedButton17Click(); // New
    void SpeedButton4Click(); // Open
    void SpeedButton7Click(); // Save
    void BitBtn5Click(); // Save as
    void MenuItem9Click(); // Close
    void MenuItem4Click(); // the File menu's title: nothing

    // Editing.
    void MenuItem1Click(); // cut
    void MenuItem2Click(); // copy
    void MenuItem3Click(); // paste
    void MenuItem61Click(); // delete the selection
    void MenuItem62Click(); // select all
    void MenuItem51Click(); // undo
    void MenuItem52Click(); // redo
    void Button2Click(); // font one point larger
    void Button3Click(); // font one point smaller
    void MenuItem30Click(); // cp1251 to UTF-8
    void MenuItem19Click(); // cp1251 to UTF-8 (context menu)
    void Convertcp1251toutf8();
    void ComboBox1Select();

    // View.
    void MenuItem43Click(); // message line
    void MenuItem44Click(); // input/output panel

    // Secondary windows.
    void SpeedButton8Click(); // settings
    void SpeedButton18Click(); // Jar+
    void BitBtn1Click(); // Jar+ (menu)
    void MenuItem41Click(); // keyword list
    void MenuItem63Click(); // project templates
    void MenuItem106Click(); // runtime image
    void MenuItem26Click(); // about
    void MenuItem27Click(); // author

    // Build and run.
    void BitBtn2Click(); // compile and run by script
    void SpeedButton15Click(); // run the class by script
    void SpeedButton5Click(); // run the JAR
    void SpeedButton13Click(); // run an applet
    void MenuItem50Click(); // JShell
    void MenuItem100Click(); // jdeps
    void MenuItem29Click(); // stop-on-close lines
    void Stop();
    void SpeedButton9Click(); // input/output panel: compile
    void SpeedButton10Click(); // run
    void SpeedButton11Click(); // save both files
    void SpeedButton12Click(); // reload both files

    // Packaging.
    void SpeedButton3Click(); // build the JAR
    void SpeedButton19Click(); // manifest
    void MenuItem77Click(); // init.ini
    void MenuItem101Click(); // init.ini for JavaFX
    void MenuItem105Click(); // init.ini for the runtime image
    void MenuItem78Click(); // copy the launcher
    void MenuItem102Click(); // copy the JavaFX launcher
    void MenuItem74Click(); // desktop shortcut

    // Shows or hides the input/output panel (the "Input Output" check mark is the caller's business).
    void ShowInputOutputPanel(bool show);
    // The completion pop-up, opened by the editor's completion key.
    void ShowCompletion();

    // Templates and snippets.
    void MenuItem84Click();
    void MenuItem10Click();
    void MenuItem11Click();
    void MenuItem45Click();
    void MenuItem46Click();
    void MenuItem47Click();
    void MenuItem104Click(); // console class
    void MenuItem99Click();
    void MenuItem80Click();
    void MenuItem95Click();
    void MenuItem82Click();
    void MenuItem79Click();
    void MenuItem81Click();
    void MenuItem83Click();
    void MenuItem85Click();
    void MenuItem86Click();
    void MenuItem87Click();
    void MenuItem88Click();
    void MenuItem89Click();
    void MenuItem90Click();
    void MenuItem91Click();
    void MenuItem92Click();
    void MenuItem93Click();
    void MenuItem94Click();
    void MenuItem96Click();
    void MenuItem97Click();

    // Utilities and help.
    void MenuItem75Click(); // HTML export
    void MenuItem98Click(); // cheat sheet

private:
    void FormCreate(const StartupInput& input);
    void FormClose(wxCloseEvent& event);
    void CreateToolbar();
    void CreatePanels();
    void CreateMenus();
    wxMenu* BuildMenu(const std::vector<MenuEntry>& entries, int imageList);
    void ShowMessageLine(bool show);
    void OpenModally(wxDialog* window);

    // DocumentView
    std::string Text() const override;
    void Load(std::string_view bytes) override;
    void Clear() override;
    void MarkSaved() override;
    std::string SelectedText() const override;
    void SetCaption(const std::string& caption) override;
    void SetMessageLine(const std::string& text) override;

    // BuildView (Text, SetCaption and SetMessageLine are shared with DocumentView)
    LineBuffer& SourceLines() override;

    AppState state_;
    UiServices& ui_;
    TerminalChooser terminals_;
    Documents documents_;
    BuildCommands build_;
    SecondaryWindows forms_;
    std::unique_ptr<wxMenu> popupMenu_;
    std::map<std::string, wxMenuItem*> menuItems_;
};

} // namespace tolvik
