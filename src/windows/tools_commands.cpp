// The main window's tool commands: HTML export and the cheat sheet.
#include "app/command_error.h"
#include "app/file_io.h"
#include "app/main_window.h"
#include "app/paths.h"
#include "editing/source_editor.h"
#include "windows/html_export.h"

#include <wx/settings.h>
#include <wx/textctrl.h>

namespace tolvik {
namespace {

const char* const kCheatSheet = "Java-CheatSheet_Edureka1.pdf";

} // namespace

void MainWindow::ExportHtml()
{
    HtmlPageStyle style;
    style.title = "File_export_html";
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    style.background = {window.Red(), window.Green(), window.Blue()};
    const std::string page = HtmlPage(editor_->Bytes(), style);

    FileDialogRequest request;
    request.filter = "Файлы (*.html)|*.html";
    request.defaultExtension = ".html";
    request.proposedName = "File_export_html";
    // A cancelled dialog is the pupil's choice, not a failed save: nothing is written and nothing shown.
    const auto target = ui_.ChooseFileToSave(request);
    if (!target)
        return;
    // The export has a message of its own instead of the general error report.
    try {
        WriteFileSafely(WithDefaultExtension(*target, request.defaultExtension), page);
    } catch (const CommandError&) {
        ui_.ShowMessage("Ошибка при сохранении файла");
    }
}

void MainWindow::OpenCheatSheet()
{
    if (!FileExists(state_.AppDir + kCheatSheet))
        return;
    // The browser finds the bare file name in the folder it inherits.
    ChangeDirectory(DirectoryPart(state_.ExePath));
    backgroundProcess_.SetProgram("chromium-browser", {kCheatSheet});
    messageLine_->Clear();
    messageLine_->SetValue(kCheatSheet);
    backgroundProcess_.Execute();
}

} // namespace tolvik
