// The main window's commands. Document, editing, view and window commands are complete here; the build, run,
// packaging, template and tool commands are bound to their controls and filled in by their own modules.
#include "app/config.h"
#include "app/file_io.h"
#include "app/main_window.h"
#include "build/io_panel_files.h"
#include "build/stop_lines.h"
#include "editing/source_editor.h"
#include "packaging/jar_plus_window.h"
#include "packaging/runtime_window.h"
#include "templates/project_templates_window.h"
#include "windows/about_window.h"
#include "windows/author_window.h"
#include "windows/keyword_editor_window.h"
#include "windows/settings_window.h"

#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/strconv.h>
#include <wx/textctrl.h>

namespace tolvik {
namespace {

// Files a pupil's program wrote are usually UTF-8; text saved on an old Windows machine is Windows-1251.
wxString TextForMemo(const std::string& bytes)
{
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!text.empty() || bytes.empty())
        return text;
    return wxString(bytes.data(), wxCSConv("CP1251"), bytes.size());
}

} // namespace

void MainWindow::SpeedButton17Click()
{
    documents_.New();
}
void MainWindow::SpeedButton4Click()
{
    documents_.Open();
}
void MainWindow::SpeedButton7Click()
{
    documents_.Save();
}
void MainWindow::BitBtn5Click()
{
    documents_.SaveAs();
}
void MainWindow::MenuItem9Click()
{
    Close();
}
void MainWindow::MenuItem4Click() { }

void MainWindow::MenuItem1Click()
{
    SynEdit1->Cut();
}
void MainWindow::MenuItem2Click()
{
    SynEdit1->Copy();
}
void MainWindow::MenuItem3Click()
{
    // Pasted in normal mode even while column selection is on.
    if (SynEdit1->GetSelectionMode() != wxSTC_SEL_STREAM)
        SynEdit1->SetSelectionMode(wxSTC_SEL_STREAM);
    SynEdit1->Paste();
}
void MainWindow::MenuItem61Click()
{
    if (!SynEdit1->GetSelectionEmpty())
        SynEdit1->Clear();
}
void MainWindow::MenuItem62Click()
{
    SynEdit1->SelectAll();
}
void MainWindow::MenuItem51Click()
{
    SynEdit1->Undo();
}
void MainWindow::MenuItem52Click()
{
    SynEdit1->Redo();
}
void MainWindow::Button2Click()
{
    SynEdit1->ChangeFontSize(+1);
}
void MainWindow::Button3Click()
{
    SynEdit1->ChangeFontSize(-1);
}

void MainWindow::MenuItem43Click()
{
    // wx has already toggled the check mark when the item was clicked.
    ShowMessageLine(MenuItemNamed("MenuItem43")->IsChecked());
}

void MainWindow::MenuItem44Click()
{
    ShowInputOutputPanel(MenuItemNamed("MenuItem44")->IsChecked());
    SpeedButton12Click();
}

void MainWindow::SpeedButton8Click()
{
    OpenModally(forms_.Form3);
}
void MainWindow::SpeedButton18Click()
{
    OpenModally(forms_.Form2);
}
void MainWindow::BitBtn1Click()
{
    OpenModally(forms_.Form2);
}
void MainWindow::MenuItem41Click()
{
    OpenModally(forms_.Form4);
}
void MainWindow::MenuItem63Click()
{
    OpenModally(forms_.Form7);
}
void MainWindow::MenuItem106Click()
{
    OpenModally(forms_.Form8);
}
void MainWindow::MenuItem26Click()
{
    OpenModally(forms_.Form5);
}
void MainWindow::MenuItem27Click()
{
    OpenModally(forms_.Form6);
}

void MainWindow::BitBtn2Click()
{
    build_.CompileAndRun();
}
void MainWindow::SpeedButton15Click()
{
    build_.RunClass();
}
void MainWindow::SpeedButton5Click()
{
    build_.RunJar();
}
void MainWindow::SpeedButton13Click()
{
    build_.RunApplet();
}
void MainWindow::MenuItem50Click()
{
    build_.StartJShell();
}
void MainWindow::MenuItem100Click()
{
    build_.ListModules();
}
void MainWindow::MenuItem29Click()
{
    Stop();
}

void MainWindow::Stop()
{
    CommandEdit edit(*SynEdit1);
    InsertStopLines(SynEdit1->Lines());
}
void MainWindow::SpeedButton9Click()
{
    build_.PanelCompile();
}
void MainWindow::SpeedButton10Click()
{
    build_.PanelRun();
    SpeedButton12Click();
}
void MainWindow::SpeedButton11Click()
{
    SavePanelFiles(state_.WorkDir, Memo2->GetValue().utf8_string(), Memo3->GetValue().utf8_string());
}
void MainWindow::SpeedButton12Click()
{
    Memo3->Clear();
    Memo2->Clear();
    if (const auto output = ReadPanelFile(state_.WorkDir + "output.txt"))
        Memo3->SetValue(TextForMemo(*output));
    if (const auto input = ReadPanelFile(state_.WorkDir + "input.txt"))
        Memo2->SetValue(TextForMemo(*input));
}

} // namespace tolvik
