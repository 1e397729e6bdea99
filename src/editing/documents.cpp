// New, Open, Save and Save as.
#include "editing/documents.h"

#include "editing/recovery_store.h"
#include "editing/source_analysis.h"
#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "foundation/safe_save.h"
#include "foundation/text_lines.h"
#include "settings/config_places.h"
#include "settings/work_folder.h"

#include <vector>

namespace tolvik {

// No console read at the end: the terminal keeps its window open by itself, and a read the program does not need
// would take the first line of its input.
const char* const kFirstJavaTemplate[9] = {
    "//Шаблон ",
    "public class First {",
    "   public static void main(String[] args) {",
    "",
    "      //Ваш код ",
    "      System.out.println(\"Шаблон программы!\");",
    "   }",
    "}",
    "",
};

const char* const kUntitledName = "Без имени";

std::string ProposedFileName(const LineBuffer& lines)
{
    const std::string className = PublicClassName(lines);
    return (className.empty() ? std::string(kUntitledName) : className) + ".java";
}

std::string NewDocumentMessage(const LineBuffer& lines)
{
    const std::string className = PublicClassName(lines);
    if (className.empty())
        return "Новая программа. Сохраните её (Ctrl+S), затем компилируйте и запускайте (F5).";
    return "Новая программа, класс " + className + ". Сохраните её (Ctrl+S) в файл " + className
        + ".java, затем компилируйте и запускайте (F5).";
}

std::string DocumentTitle(const std::string& currentFile, bool modified)
{
    return (modified ? "*" : "") + (currentFile.empty() ? std::string(kUntitledName) : currentFile);
}

namespace {

FileDialogRequest OpenRequest(const std::string& folder)
{
    return {"Файлы Java (*.java)|*.java", ".java", "", folder};
}

} // namespace

Documents::Documents(AppState& state, EditorView& editor, DocumentView& view, UiServices& ui)
    : state_(state)
    , editor_(editor)
    , view_(view)
    , ui_(ui)
{
}

void Documents::New()
{
    if (!ConfirmDiscard())
        return;
    editor_.SetMessageLine("");
    // The user's own first.java when the program folder is shared and read-only, else the one beside the program.
    std::string templatePath = ConfigFileToRead(state_, "first.java");
    // Where a missing template is written: a folder this user may write, which the program folder of a classroom
    // install is not. It is the program's own folder, never the pupil's work folder.
    const std::string writablePath = ConfigFileToWrite(state_, "first.java");
    const std::string writableFolder = DirectoryPart(writablePath) + state_.PathDelim;
    if (!FileExists(templatePath)) {
        templatePath = writablePath;
        ChangeDirectory(writableFolder);
        const std::vector<std::string> lines(std::begin(kFirstJavaTemplate), std::end(kFirstJavaTemplate));
        WriteFileSafely(templatePath, JoinLines(lines));
    }
    // The text of first.java, but not the file: saving the new program must never overwrite the template.
    const std::string bytes = ReadFileBytes(templatePath);
    view_.Clear();
    view_.Load(bytes);
    state_.CurrentFile.clear();
    // The new program, its input.txt and output.txt belong in the pupil's work folder, not beside the template.
    UseWorkFolder(WorkFolder());
    state_.CurrentFileName = "first.java";
    editor_.SetMessageLine(NewDocumentMessage(editor_.SourceLines()));
    ShowTitle();
}

void Documents::Open()
{
    if (!ConfirmDiscard())
        return;
    if (const auto chosen = ui_.ChooseFileToOpen(OpenRequest(WorkFolder()))) {
        // What the line said was about the program that is being left (its run, its errors).
        editor_.SetMessageLine("");
        OfferInterruptedSaveBackup(*chosen);
        if (OfferRecoveredText(*chosen))
            return;
        // Read first: a file that cannot be read leaves the editor, the current file and the caption as they were.
        const std::string bytes = ReadFileBytes(*chosen);
        state_.CurrentFile = *chosen;
        view_.Load(bytes);
        ShowTitle();
    }
    // Recomputed even when cancelled, so it follows a file saved elsewhere meanwhile; an empty current file
    // has no folder to give.
    if (!state_.CurrentFile.empty())
        FollowDocumentFolder();
}

void Documents::OfferInterruptedSaveBackup(const std::string& path)
{
    if (const auto foreign = ForeignSaveBackup(path)) {
        editor_.SetMessageLine("Рядом с файлом лежит «" + FileNamePart(*foreign)
            + "» — это не копия, сделанная вашим сохранением, и она не используется. Если файл вам не нужен, "
              "попросите учителя удалить его.");
        return;
    }
    if (!InterruptedSaveBackup(path))
        return;
    const std::string question = "Сохранение файла «" + FileNamePart(path)
        + "» было прервано, и его текст мог испортиться. Вернуть текст, который был в файле до этого "
          "сохранения?\n\nДа — вернуть прежний текст, Нет — оставить файл как есть.";
    // Да is safe: Нет deletes the only whole copy of the earlier text, while the newer text, when the editor kept it,
    // is offered right after this question.
    if (ui_.Confirm(question, SafeAnswer::Yes)) {
        WriteFileSafely(path, ReadFileBytes(*InterruptedSaveBackup(path)));
        return;
    }
    try {
        RemoveInterruptedSaveBackup(path);
    } catch (const CommandError& error) {
        // The pupil chose the file as it is; a copy that stays beside it is asked about again next time.
        editor_.SetMessageLine(error.what());
    }
}

bool Documents::OfferRecoveredText(const std::string& path)
{
    if (!recovery_)
        return false;
    // An adoption still under way would look like a file nobody owns.
    recovery_->WaitUntilDone();
    std::string problems;
    bool loaded = false;
    for (const LeftRecovery& left : recovery_->FindLeftRecoveries()) {
        if (!left.record) {
            problems += (problems.empty() ? "" : " ") + left.problem;
            continue;
        }
        const RecoveryRecord& record = *left.record;
        if (loaded || (!path.empty() && record.documentPath != path))
            continue;
        // A file that is gone (moved, deleted) leaves its text to a document without a file.
        std::optional<std::string> fileBytes;
        if (!record.documentPath.empty() && FileExists(record.documentPath)) {
            try {
                fileBytes = ReadFileBytes(record.documentPath);
            } catch (const CommandError&) {
            }
        }
        if (fileBytes ? !KeptTextDiffers(record.text, *fileBytes) : record.text.empty()) {
            recovery_->RemoveLeft(left.id);
            continue;
        }
        const std::string name = fileBytes ? FileNamePart(record.documentPath) : kUntitledName;
        // Нет deletes the kept text for good: Enter must not.
        if (!ui_.Confirm(RecoveryQuestion(name, ShownTime(record.savedAt)), SafeAnswer::Yes)) {
            recovery_->RemoveLeft(left.id);
            continue;
        }
        state_.CurrentFile = fileBytes ? record.documentPath : "";
        view_.LoadAsChanges(fileBytes.value_or(""), record.text);
        // The kept copy becomes this editor's own recovery file: at no moment is the text without one.
        recovery_->Adopt(left.id);
        ShowTitle();
        if (state_.CurrentFile.empty())
            UseWorkFolder(WorkFolder());
        else
            FollowDocumentFolder();
        loaded = true;
    }
    if (!problems.empty())
        editor_.SetMessageLine(problems);
    return loaded;
}

void Documents::FollowDocumentFolder()
{
    const std::string folder = DirectoryPart(state_.CurrentFile) + state_.PathDelim;
    if (folder != state_.LastProgramFolder) {
        state_.LastProgramFolder = folder;
        RememberFolder(state_, folder);
    }
    UseWorkFolder(folder);
}

void Documents::UseWorkFolder(const std::string& folder)
{
    if (folder == state_.WorkDir)
        return;
    state_.WorkDir = folder;
    view_.WorkFolderChanged();
}

std::string Documents::WorkFolder() const
{
    if (!state_.CurrentFile.empty())
        return DirectoryPart(state_.CurrentFile) + state_.PathDelim;
    const std::string folder = FolderForNewDocument(state_.LastProgramFolder, state_);
    // No documents folder is known (no home): the folder in use serves, unless it is one of the program's own.
    if (folder.empty() && !IsProgramOrSettingsFolder(state_.WorkDir, state_))
        return state_.WorkDir;
    return folder;
}

void Documents::Save()
{
    if (state_.CurrentFile.empty()) {
        SaveAs();
        return;
    }
    SaveEditorTo(state_.CurrentFile);
}

void Documents::SaveAs()
{
    // A document without a file is named after its public class, as javac wants; one with a file keeps its name.
    const std::string proposed
        = state_.CurrentFile.empty() ? ProposedFileName(editor_.SourceLines()) : FileNamePart(state_.CurrentFile);
    if (const auto chosen = AskSavePath(proposed, WorkFolder())) {
        // The file is written before it becomes the current one: a failed save keeps the document where it was.
        WriteFileSafely(*chosen, TextForSaving(editor_.Text()));
        state_.CurrentFile = *chosen;
        view_.MarkSaved();
        ShowTitle();
        // input.txt and output.txt are the program's, so they are where it is compiled and run.
        FollowDocumentFolder();
    }
}

bool Documents::ConfirmDiscard()
{
    if (!editor_.IsModified())
        return true;
    const std::string name = state_.CurrentFile.empty() ? kUntitledName : FileNamePart(state_.CurrentFile);
    switch (ui_.AskSaveChanges(name)) {
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Cancel:
        return false;
    case SaveAnswer::Save:
        Save();
        return !editor_.IsModified();
    }
    return false;
}

bool Documents::EnsureFile()
{
    if (state_.CurrentFile.empty())
        SaveAs();
    return !state_.CurrentFile.empty();
}

void Documents::StartUntitled()
{
    state_.CurrentFile.clear();
    view_.MarkSaved();
    ShowTitle();
}

void Documents::ShowTitle()
{
    view_.SetCaption(DocumentTitle(state_.CurrentFile, editor_.IsModified()));
}

void Documents::SaveEditorTo(const std::string& path)
{
    WriteFileSafely(path, TextForSaving(editor_.Text()));
    view_.MarkSaved();
}

std::optional<std::string> Documents::AskSavePath(const std::string& proposedName, const std::string& folder)
{
    const FileDialogRequest request{"Файлы java (*.java)|*.java", ".java", proposedName, folder};
    auto chosen = ui_.ChooseFileToSave(request);
    if (!chosen || chosen->empty())
        return std::nullopt;
    const std::string typed = *chosen;
    *chosen = WithDefaultExtension(*chosen, request.defaultExtension);
    // The dialog asked about replacing the name as typed; the extension added here names another file.
    if (*chosen != typed && FileExists(*chosen)
        && !ui_.Confirm("Файл «" + FileNamePart(*chosen) + "» уже существует. Заменить его?", SafeAnswer::No))
        return std::nullopt;
    return chosen;
}

} // namespace tolvik
