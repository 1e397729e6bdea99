// The main window's tool commands: HTML export and the cheat sheet.
#include "app/main_window.h"
#include "editing/source_editor.h"
#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "foundation/program_lookup.h"
#include "foundation/safe_save.h"
#include "running/process_launcher.h"
#include "running/process_object.h"
#include "tools/cheat_sheet.h"
#include "tools/html_export.h"

#include <wx/settings.h>
#include <wx/textctrl.h>

namespace tolvik {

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
    // Beside the program and named after it, where the pupil looks for it afterwards.
    const HtmlExportProposal proposal = ProposeHtmlExport(state_.CurrentFile, state_.WorkDir);
    request.proposedName = proposal.name;
    request.initialFolder = proposal.folder;
    // A cancelled dialog is the pupil's choice, not a failed save: nothing is written and nothing shown.
    const auto target = ui_.ChooseFileToSave(request);
    if (!target)
        return;
    // The export has a message of its own instead of the general error report.
    const std::string path = WithDefaultExtension(*target, request.defaultExtension);
    try {
        WriteFileSafely(path, page);
    } catch (const CommandError&) {
        ui_.ShowMessage("Ошибка при сохранении файла");
        return;
    }
    SetMessageLine(HtmlSavedMessage(path));
}

void MainWindow::OpenCheatSheet()
{
    const std::string sheet = state_.AppDir + kCheatSheetName;
    if (!FileExists(sheet))
        return;
    const auto viewer = CheatSheetViewer(IsInstalled);
    // The viewer finds the bare file name in the folder it inherits.
    ChangeDirectory(DirectoryPart(state_.ExePath));
    messageLine_->Clear();
    messageLine_->SetValue(kCheatSheetName);
    if (!viewer) {
        ui_.ShowMessage(NoCheatSheetViewerMessage(sheet));
        return;
    }
    backgroundProcess_.SetProgram(*viewer, {kCheatSheetName});
    backgroundProcess_.Execute();
}

} // namespace tolvik
