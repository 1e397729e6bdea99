// The input/output panel: its controls, and its tabs loaded from and saved to the program's folder.
#include "app/input_output_panel.h"

#include "app/command_table.h"
#include "foundation/cp1251.h"
#include "running/io_panel_files.h"
#include "shared_ui/icons.h"

#include <wx/bmpbuttn.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace tolvik {
namespace {

// A panel button: its command and its place; the command's caption is its tooltip.
struct PanelButton {
    const char* command;
    wxPoint position;
};

const PanelButton kPanelButtons[] = {
    {"panel-compile", {8, 8}},
    {"panel-run", {56, 8}},
    {"save-input-output", {8, 56}},
    {"reload-input-output", {56, 56}},
};

// Files a pupil's program wrote are usually UTF-8; text saved on an old Windows machine is Windows-1251.
wxString TextForMemo(const std::string& bytes)
{
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!text.empty() || bytes.empty())
        return text;
    const std::string converted = Cp1251ToUtf8(bytes);
    return wxString::FromUTF8(converted.data(), converted.size());
}

// Shows the file in the tab (empty when there is none); the tab then counts as unedited. A file too large to show
// whole shows its beginning under a note, read-only; true then, and the tab must not be saved over the file.
bool LoadTab(wxTextCtrl& tab, const std::string& path)
{
    const auto text = ReadPanelFile(path);
    wxString shown = text ? TextForMemo(text->bytes) : wxString();
    const bool cut = text && text->cut;
    if (cut)
        shown = wxString::FromUTF8(CutFileNote(path, text->fileSize)) + shown;
    tab.SetEditable(!cut);
    tab.ChangeValue(shown);
    tab.DiscardEdits();
    return cut;
}

} // namespace

InputOutputPanel::InputOutputPanel(wxWindow* parent, std::function<void(const CommandRow&)> runCommand)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, kHeight), 0, "input-output-panel")
{
    auto* buttonPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(110, -1), 0, "input-output-buttons");
    // The theme's own panel colours: a tooltip colour is a black block under dark tooltip themes, and the
    // buttons' icons are drawn for the panel background.
    for (const auto& entry : kPanelButtons) {
        const CommandRow& command = CommandNamed(entry.command);
        auto* button = new wxBitmapButton(buttonPanel, wxID_ANY, IconBitmap(command.icon, IconPlace::PanelButton),
            entry.position, wxSize(45, 35), 0, wxDefaultValidator, command.id);
        button->SetToolTip(wxString::FromUTF8(command.caption));
        button->SetCanFocus(false);
        button->Bind(wxEVT_BUTTON, [runCommand, &command](wxCommandEvent&) { runCommand(command); });
        buttons_[command.id] = button;
    }
    tabs_ = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "input-output-tabs");
    inputText_ = new wxTextCtrl(tabs_, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_DONTWRAP,
        wxDefaultValidator, "input-text");
    outputText_ = new wxTextCtrl(tabs_, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_DONTWRAP,
        wxDefaultValidator, "output-text");
    tabs_->AddPage(inputText_, "input");
    tabs_->AddPage(outputText_, "output", true);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttonPanel, 0, wxEXPAND);
    sizer->Add(tabs_, 1, wxEXPAND);
    SetSizer(sizer);
    Hide();
}

void InputOutputPanel::SetBusy(bool busy)
{
    for (const auto& [name, button] : buttons_)
        button->Enable(!busy);
}

bool InputOutputPanel::HasEdits() const
{
    return inputText_->IsModified() || outputText_->IsModified();
}

void InputOutputPanel::Reload(const std::string& workDir)
{
    ReloadOutput(workDir);
    inputCut_ = LoadTab(*inputText_, workDir + "input.txt");
    folder_ = workDir;
}

void InputOutputPanel::ReloadOutput(const std::string& workDir)
{
    outputCut_ = LoadTab(*outputText_, workDir + "output.txt");
}

void InputOutputPanel::ShowOutputTab()
{
    tabs_->SetSelection(static_cast<size_t>(tabs_->FindPage(outputText_)));
}

void InputOutputPanel::Save(const std::string& workDir)
{
    // A tab that shows only the beginning of a large file keeps the file as it is.
    if (!inputCut_ && !outputCut_)
        SavePanelFiles(workDir, inputText_->GetValue().utf8_string(), outputText_->GetValue().utf8_string());
    else if (!inputCut_)
        SavePanelInput(workDir, inputText_->GetValue().utf8_string());
    else if (!outputCut_)
        SavePanelOutput(workDir, outputText_->GetValue().utf8_string());
    inputText_->DiscardEdits();
    outputText_->DiscardEdits();
    folder_ = workDir;
}

std::vector<std::string> InputOutputPanel::SaveEdits()
{
    std::vector<std::string> written;
    if (inputText_->IsModified() && !inputCut_) {
        SavePanelInput(folder_, inputText_->GetValue().utf8_string());
        inputText_->DiscardEdits();
        written.push_back("input.txt");
    }
    if (outputText_->IsModified() && !outputCut_) {
        SavePanelOutput(folder_, outputText_->GetValue().utf8_string());
        outputText_->DiscardEdits();
        written.push_back("output.txt");
    }
    return written;
}

void InputOutputPanel::ShowPrinted(const std::string& bytes)
{
    const PanelFileText text = ShownBeginning(bytes);
    wxString shown = TextForMemo(text.bytes);
    if (text.cut)
        shown = wxString::FromUTF8(CutPrintedNote()) + shown;
    outputText_->SetEditable(!text.cut);
    outputText_->ChangeValue(shown);
    outputText_->DiscardEdits();
    outputCut_ = text.cut;
}

std::vector<std::string> InputOutputPanel::EditedFiles() const
{
    std::vector<std::string> files;
    if (inputText_->IsModified())
        files.push_back("input.txt");
    if (outputText_->IsModified())
        files.push_back("output.txt");
    return files;
}

} // namespace tolvik
