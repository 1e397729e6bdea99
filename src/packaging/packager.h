// The packaging commands: manifest, JAR, launcher settings and launcher copies, the runtime image script and the
// desktop entry. Each works on the application state and the editor as the windows hand them over, writes its
// files and starts its programs through the process objects.
#pragma once

#include "editing/documents.h"
#include "editing/editor_view.h"
#include "foundation/ui_services.h"
#include "packaging/launcher_settings.h"
#include "running/build_commands.h"
#include "running/compile_tool.h"
#include "settings/app_state.h"

#include <functional>
#include <string>
#include <vector>

namespace tolvik {

// What the packaging commands need of the main window besides the editor view.
class PackagingView {
public:
    virtual ~PackagingView() = default;
    // Sets the message line later, from a program's end: does nothing once the window has gone.
    virtual std::function<void(const std::string&)> MessageLineSetter() = 0;
    // The file a compile copies javac's error stream into, for the editor to mark the errors (empty: none).
    virtual std::string CompileCapture() = 0;
    // What the compile starts: the warm service's client when it is ready, else the cold javac.
    virtual CompileTool CompileToolNow() { return {}; }
    // A compile of the current file has started in a terminal: the message line says `started`, then `succeeded`
    // or javac's first error.
    virtual void CompileStarted(const std::string& started, const std::string& succeeded) = 0;
    // Builds the JAR again, its classes compiled (BuildJar's `compileFirst` false), when called later from a
    // program's end: does nothing once the window has gone.
    virtual std::function<void()> JarBuildAfterCompile() = 0;
};

// The Jar+ list as the JAR build reads and replaces it. The list belongs to one program folder: its entries are
// names in that folder, and its file_dir.ini lies there.
class JarPlusItems {
public:
    virtual ~JarPlusItems() = default;
    virtual std::vector<std::string> Items() const = 0;
    virtual void SetItems(const std::vector<std::string>& items) = 0;
    // The folder the entries belong to (see JarPlusFolderOf); empty before the list was given one.
    virtual std::string Folder() const = 0;
    virtual void SetFolder(const std::string& folder) = 0;
};

class Packager {
public:
    Packager(AppState& state, EditorView& editor, PackagingView& view, Documents& documents, ProcessObjects processes,
        UiServices& ui);
    Packager(const Packager&) = delete;
    Packager& operator=(const Packager&) = delete;

    // META-INF/MANIFEST.MF beside the source; leaves META-INF current.
    void CreateManifest();
    // Saves the source, writes MYMANIFEST.MF and starts jar in a terminal; the message line says where the JAR
    // is once the terminal has closed, or that it was not built. The Jar+ list is first replaced by the source
    // folder's file_dir.ini when there is one, and emptied when it belongs to another folder. When the classes are
    // missing or older than their sources and `compileFirst` is set, javac compiles the program in a terminal
    // first (its errors marked in the editor as every compile's are), and the build goes on through
    // JarBuildAfterCompile once that terminal has closed; without `compileFirst` (the compile has been tried) the
    // build stops there, telling the pupil only what the compile did not already show.
    void BuildJar(JarPlusItems& jarPlus, bool compileFirst = true);
    // init.ini beside the source.
    void WriteLauncherSettings(LauncherSettingsKind kind);
    // Copies the launcher from the program folder beside the source and makes it executable.
    void CopyLauncher(bool javaFx);
    // create_runtime.sh beside the source, run in a terminal. Refused with a message for an empty module list;
    // asks before an existing runtime folder is replaced.
    void CreateRuntime(const std::string& modules, const std::string& moduleFolder);
    // tolvik-mini-exp.desktop in the applications folder and on the desktop; the message line says where.
    void CreateDesktopEntry();

private:
    // False when the editor is empty (silently) or the text has no file and the pupil cancelled Save as.
    bool HasSource() { return HasSourceToWorkOn(editor_.HasText(), documents_); }
    std::string MainClass();

    AppState& state_;
    EditorView& editor_;
    PackagingView& view_;
    Documents& documents_;
    ProcessObjects processes_;
    UiServices& ui_;
};

} // namespace tolvik
