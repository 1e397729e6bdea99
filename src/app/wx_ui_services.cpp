// Real dialogs and message boxes.
#include "app/wx_ui_services.h"

#include "shared_ui/start_work.h"

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace tolvik {
namespace {

wxWindow* DialogParent()
{
    // A question asked before the main window's first paint still has its icon and wx's translated buttons.
    DoPutOffWork();
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

std::optional<std::string> Ask(const FileDialogRequest& request, const char* title, long style)
{
    wxFileDialog dialog(DialogParent(), wxString::FromUTF8(title), wxString::FromUTF8(request.initialFolder),
        wxString::FromUTF8(request.proposedName), wxString::FromUTF8(request.filter), style);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath().utf8_string();
}

} // namespace

std::optional<std::string> WxUiServices::ChooseFileToOpen(const FileDialogRequest& request)
{
    return Ask(request, "Открыть файл", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

std::optional<std::string> WxUiServices::ChooseFileToSave(const FileDialogRequest& request)
{
    // The desktop's own question before an existing file is replaced: a mistyped name must not silently wipe out
    // another program.
    return Ask(request, "Сохранить как", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}

std::vector<std::string> WxUiServices::ChooseFilesToOpen(const FileDialogRequest& request)
{
    wxFileDialog dialog(DialogParent(), wxString::FromUTF8("Открыть файлы"), wxString::FromUTF8(request.initialFolder),
        wxString::FromUTF8(request.proposedName), wxString::FromUTF8(request.filter),
        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    std::vector<std::string> chosen;
    if (dialog.ShowModal() != wxID_OK)
        return chosen;
    wxArrayString paths;
    dialog.GetPaths(paths);
    for (const auto& path : paths)
        chosen.push_back(path.utf8_string());
    return chosen;
}

std::optional<std::string> WxUiServices::ChooseFolder(const std::string& initialFolder)
{
    wxDirDialog dialog(DialogParent(), wxString::FromUTF8("Выбор папки"), wxString::FromUTF8(initialFolder));
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath().utf8_string();
}

SaveAnswer WxUiServices::AskSaveChanges(const std::string& documentName)
{
    wxMessageDialog dialog(DialogParent(), wxString::FromUTF8("Сохранить изменения в файле «" + documentName + "»?"),
        "Tolvik-mini", wxYES_NO | wxCANCEL | wxICON_QUESTION);
    dialog.SetYesNoCancelLabels(wxString::FromUTF8("Да"), wxString::FromUTF8("Нет"), wxString::FromUTF8("Отмена"));
    switch (dialog.ShowModal()) {
    case wxID_YES:
        return SaveAnswer::Save;
    case wxID_NO:
        return SaveAnswer::Discard;
    default:
        return SaveAnswer::Cancel;
    }
}

void WxUiServices::ShowMessage(const std::string& text)
{
    wxMessageBox(wxString::FromUTF8(text), "Tolvik-mini", wxOK | wxICON_INFORMATION, DialogParent());
}

void WxUiServices::ShowError(const std::string& text)
{
    wxMessageBox(wxString::FromUTF8(text), "Tolvik-mini", wxOK | wxICON_ERROR, DialogParent());
}

bool WxUiServices::Confirm(const std::string& question, SafeAnswer safe)
{
    // The answer that loses nothing is preselected: a pupil who presses Enter without reading keeps the work.
    const long preselected = safe == SafeAnswer::Yes ? wxYES_DEFAULT : wxNO_DEFAULT;
    wxMessageDialog dialog(
        DialogParent(), wxString::FromUTF8(question), "Tolvik-mini", wxYES_NO | preselected | wxICON_QUESTION);
    dialog.SetYesNoLabels(wxString::FromUTF8("Да"), wxString::FromUTF8("Нет"));
    switch (dialog.ShowModal()) {
    case wxID_YES:
        return true;
    case wxID_NO:
        return false;
    default: // closed without an answer (Escape, the window's close button)
        return safe == SafeAnswer::Yes;
    }
}

} // namespace tolvik
