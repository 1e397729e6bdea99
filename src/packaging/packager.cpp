// The packaging commands.
#include "packaging/packager.h"

#include "editing/source_analysis.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "foundation/program_lookup.h"
#include "foundation/safe_save.h"
#include "foundation/text_lines.h"
#include "packaging/desktop_entry.h"
#include "packaging/desktop_entry_install.h"
#include "packaging/jar_build.h"
#include "packaging/jar_plus_list.h"
#include "packaging/runtime_script.h"
#include "running/freshness.h"
#include "running/scripts.h"

#include <filesystem>

namespace tolvik {
Packager::Packager(AppState& state, EditorView& editor, PackagingView& view, Documents& documents,
    ProcessObjects processes, UiServices& ui)
    : state_(state)
    , editor_(editor)
    , view_(view)
    , documents_(documents)
    , processes_(processes)
    , ui_(ui)
{
}

std::string Packager::MainClass()
{
    state_.PackageName = PackageOf(editor_.SourceLines());
    return QualifiedClassName(state_.PackageName, ClassNameFromFile(state_.CurrentFileName));
}

void Packager::CreateManifest()
{
    if (!HasSource())
        return;
    EnterSourceFolder(state_);
    const auto lines = ManifestLines(MainClass());
    std::error_code ignored; // usually: it is there from an earlier manifest
    std::filesystem::create_directory("META-INF", ignored);
    ChangeDirectory("META-INF");
    WriteFileSafely("MANIFEST.MF", JoinLines(lines));
}

void Packager::BuildJar(JarPlusItems& jarPlus, bool compileFirst)
{
    if (!HasSource())
        return;
    processes_.jarTerminal.Parameters.clear();
    EnterSourceFolder(state_);
    const std::string folder = JarPlusFolderOf(state_.CurrentFile);
    if (auto saved = ReadJarPlusFile(folder + "/" + kJarPlusFileName)) {
        jarPlus.SetItems(*saved);
        jarPlus.SetFolder(folder);
    } else if (jarPlus.Folder() != folder) {
        // Names in another program's folder would be looked for here: that list is not this program's.
        jarPlus.SetItems({});
        jarPlus.SetFolder(folder);
    }
    // Saved only when changed: rewriting an unchanged text would make the classes look older than their source.
    if (editor_.IsModified() || !FileExists(state_.CurrentFile))
        documents_.SaveEditorTo(state_.CurrentFile);
    const std::string mainClass = MainClass();
    const auto manifest = JarManifestLines(mainClass);

    JarRequest request;
    request.className = ClassNameFromFile(state_.CurrentFileName);
    request.packageName = state_.PackageName;
    request.classFiles = JarClassFiles(folder, request.packageName, request.className);
    // A JAR of a manifest alone, or of last week's classes, would look like a finished program.
    const std::string mainClassFile = ClassFilePath(request.packageName, request.className);
    const std::string stale = StaleClassesProblem(folder, state_.CurrentFile, mainClassFile, request.classFiles);
    if (!stale.empty() && compileFirst) {
        // The pupil asked for a JAR, not for a run: the program is compiled here, and the classes javac makes are
        // looked at only once it has ended.
        processes_.jarTerminal.SetProgram("bash",
            {"-c",
                TerminalCompileScript(state_, view_.CompileCapture(), kJarCompileFailedLine, view_.CompileToolNow())});
        processes_.jarTerminal.Execute([again = view_.JarBuildAfterCompile()](int) { again(); });
        view_.CompileStarted(kJarCompileStartedMessage, kJarCompiledMessage);
        return;
    }
    if (!stale.empty()) {
        // A compile that failed has said why, in its terminal and in the message line.
        if (IsBuiltFromCurrentSource(folder + "/" + mainClassFile, state_.CurrentFile))
            ui_.ShowMessage(stale);
        return;
    }
    WriteFileSafely("MYMANIFEST.MF", JoinLines(manifest));
    request.extraItems = jarPlus.Items();
    const std::string jar = ToolPath(state_, "jar");
    std::vector<std::string> words{"-c", JarTerminalScript(), "bash", jar};
    const auto arguments = JarArguments(request);
    words.insert(words.end(), arguments.begin(), arguments.end());
    processes_.jarTerminal.SetProgram("bash", words);
    // jar replaces the JAR only when it succeeded: whether the file changed tells the outcome once the terminal
    // has closed (a terminal's own exit status says nothing about the command it ran).
    const std::string jarPath = folder + "/" + request.className + ".jar";
    const FileStamp before = StampOf(jarPath);
    processes_.jarTerminal.Execute([report = view_.MessageLineSetter(), jarPath, before](
                                       int) { report(JarResultMessage(jarPath, before, StampOf(jarPath))); });
    editor_.SetMessageLine(JarStartedMessage(request.className + ".jar"));
}

void Packager::WriteLauncherSettings(LauncherSettingsKind kind)
{
    if (!HasSource())
        return;
    EnterSourceFolder(state_);
    const std::string mainClass = MainClass();
    // A console program gets a terminal from the launcher, the editor's own choice of terminal.
    const ProgramKind programKind = ProgramKindOf(editor_.Text());
    const auto lines
        = LauncherSettingsLines(kind, state_.JdkDir, mainClass, state_.JavaOptions, programKind, state_.TerminalName);
    WriteFileSafely("init.ini", JoinLines(lines));
    editor_.SetMessageLine(
        LauncherSettingsMessage(DirectoryPart(state_.CurrentFile) + "/init.ini", mainClass, programKind));
}

void Packager::CopyLauncher(bool javaFx)
{
    if (!HasSource())
        return;
    const LauncherFiles files = LauncherFilesFor(javaFx);
    const std::string launcher = ReadFileBytes(state_.AppDir + files.deliveredName);
    EnterSourceFolder(state_);
    // Written aside and renamed into place, so that a launcher still running from the folder is not disturbed.
    WriteFileSafely(files.copyName, launcher);
    processes_.backgroundProcess.SetCommandLine("chmod 755 " + files.copyName);
    processes_.backgroundProcess.Execute();
    editor_.SetMessageLine(
        LauncherCopyMessage(DirectoryPart(state_.CurrentFile) + "/" + files.copyName, FileExists("init.ini")));
}

void Packager::CreateRuntime(const std::string& modules, const std::string& moduleFolder)
{
    if (!HasSource())
        return;
    if (!HasModules(modules)) {
        ui_.ShowMessage(kNoModulesMessage);
        return;
    }
    EnterSourceFolder(state_);
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(kRuntimeFolderName, error))
        && !ui_.Confirm("В папке программы уже есть папка runtime. Заменить её новой? Старая будет удалена, когда "
                        "новая будет готова.",
            SafeAnswer::No)) {
        return;
    }
    RunScriptInTerminal(processes_, kRuntimeScriptName, RuntimeScriptLines(state_.JdkDir, modules, moduleFolder));
}

void Packager::CreateDesktopEntry()
{
    editor_.SetMessageLine("");
    const auto lines = DesktopEntryLines(state_.AppDir); // a program folder it refuses gets no entry anywhere
    const DesktopEntryPlaces places = DesktopEntryPlacesFor(
        EnvironmentValue("HOME"), EnvironmentValue("XDG_DATA_HOME"), EnvironmentValue("XDG_CONFIG_HOME"));
    if (PackageProvidesDesktopEntry(state_.AppDir)) {
        editor_.SetMessageLine(LeaveDesktopEntryToPackage(lines, places));
        return;
    }
    const DesktopEntryInstall install = InstallDesktopEntry(lines, places,
        [this](const std::string& path) { return ui_.Confirm(ReplaceDesktopEntryQuestion(path), SafeAnswer::No); });
    editor_.SetMessageLine(install.message);
    // The menus and the "open with" lists read a cache of the applications folder; where the tool that renews it
    // is installed, it is run, so that .java files open with the editor at once.
    const char* const kUpdateTool = "update-desktop-database";
    if (install.applicationsWritten && IsInstalled(kUpdateTool)) {
        processes_.backgroundProcess.SetProgram(kUpdateTool, {places.applications});
        processes_.backgroundProcess.Execute();
    }
}

} // namespace tolvik
