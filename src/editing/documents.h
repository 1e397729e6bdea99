// The one edited document: New (from first.java), Open, Save and Save as, and their effects on the current file,
// its folder, the caption, the message line and the current directory. No command drops unsaved changes without
// asking first.
#pragma once

#include "editing/editor_view.h"
#include "foundation/ui_services.h"
#include "settings/app_state.h"

#include <string>
#include <string_view>

namespace tolvik {

class RecoveryStore;

// What the document commands need of the main window besides the editor view: replacing the text, the caption.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    virtual void Load(std::string_view bytes) = 0; // replaces the whole text; the result counts as saved
    virtual void Clear() = 0;
    virtual void MarkSaved() = 0; // the change bar shows the changed lines as saved
    // Replaces the whole text by `keptText` as unsaved changes to `fileBytes` (the file's text, or "" for a document
    // without a file): the document counts as changed, and undo goes back to the file's text.
    virtual void LoadAsChanges(std::string_view fileBytes, std::string_view keptText) = 0;
    // The document now lives in another folder (Open, Save as): what belongs to the old folder is reloaded.
    virtual void WorkFolderChanged() { }
    virtual void SetCaption(const std::string& caption) = 0;
};

// The lines of the file New writes when first.java is missing.
extern const char* const kFirstJavaTemplate[9];

// The name of a document that has no file yet.
extern const char* const kUntitledName;

// The file name Save as proposes for a document without a file: its public class's name with ".java", which javac
// wants, else "Без имени.java".
std::string ProposedFileName(const LineBuffer& lines);

// The message line after New: the new program's class, the file it is saved in and what comes next.
std::string NewDocumentMessage(const LineBuffer& lines);

// The window title for the document: its path, or "Без имени", with a leading "*" while it has unsaved changes.
std::string DocumentTitle(const std::string& currentFile, bool modified);

class Documents {
public:
    Documents(AppState& state, EditorView& editor, DocumentView& view, UiServices& ui);
    Documents(const Documents&) = delete;
    Documents& operator=(const Documents&) = delete;

    // Each of these asks first when the text has unsaved changes, and does nothing when the pupil cancels.
    // New takes first.java's text (writing the file when it is missing) as a document without a file, which works
    // in the work folder (work_folder.h). Open and Save as open their dialogs in the work folder; Save as proposes
    // the document's own name, or ProposedFileName for a document without a file.
    void New();
    void Open();

    void Save(); // Save as when the document has no file yet
    void SaveAs();

    // True when the text may be replaced or dropped: it is unchanged, or the pupil saved it or chose not to.
    // False when the pupil cancelled or the save was cancelled. A failed save throws, and so cancels too.
    bool ConfirmDiscard();
    // True when the document has a file, after asking for one (Save as) when it has none.
    bool EnsureFile();
    // Makes the editor text a document without a file (a template replaced the text); it counts as unchanged.
    void StartUntitled();
    // Shows the document's title in the caption.
    void ShowTitle();

    // Writes the editor text to `path` (used by Save, Save as and every command that saves before it acts).
    void SaveEditorTo(const std::string& path);

    // Before `path` is shown, however it is opened (Open, the file given at start): a save of it that was cut
    // short left the old text in a backup, and the pupil chooses which to keep; the backup goes only after that
    // answer. A file under the backup's name that the pupil's own save cannot have left is never used or deleted,
    // only mentioned on the message line. A restore that fails throws (the backup stays); a backup that cannot be
    // deleted after "Нет" is mentioned on the message line and the file opens as it is.
    void OfferInterruptedSaveBackup(const std::string& path);

    // The recovery files of the editor (recovery_store.h); none by default, and then nothing is offered.
    void UseRecovery(RecoveryStore* store) { recovery_ = store; }
    // Offers back the unsaved text an editor that ended without saving kept: of the file `path` (as Open and the
    // file given at start open it), or, with an empty `path`, the newest of any document (a start without a file).
    // Each is asked about with RecoveryQuestion, its file's name or "Без имени" when it has no file or the file no
    // longer exists; "Да" loads the kept text as unsaved changes and ends the offers (true), "Нет" removes the
    // recovery file. A kept text equal to its file is removed without a question. Recovery files that are damaged or
    // not the user's own are never loaded, only named on the message line. False when nothing was loaded.
    bool OfferRecoveredText(const std::string& path);

private:
    // WorkDir := the current file's folder, which becomes the folder last worked in.
    void FollowDocumentFolder();
    // WorkDir := `folder`; the view hears of a change.
    void UseWorkFolder(const std::string& folder);
    // The work folder of the document: its file's folder, else the one of a document without a file.
    std::string WorkFolder() const;
    std::optional<std::string> AskSavePath(const std::string& proposedName, const std::string& folder);

    AppState& state_;
    EditorView& editor_;
    DocumentView& view_;
    UiServices& ui_;
    RecoveryStore* recovery_ = nullptr;
};

} // namespace tolvik
