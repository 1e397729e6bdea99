// The packaging commands.
#include "packaging/packager.h"

#include "app/file_io.h"
#include "app/paths.h"
#include "editing/source_analysis.h"
#include "packaging/desktop_entry.h"
#include "packaging/jar_build.h"
#include "packaging/jar_plus_list.h"
#include "packaging/runtime_script.h"

#include <filesystem>

namespace tolvik {
namespace {

// The names of the regular files in the current directory.
std::vector<std::string> FilesHere()
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError))
            names.push_back(it->path().filename().string());
    }
    return names;
}

} // namespace

Packager::Packager(AppState& state, PackagingView& view, Documents& documents, ProcessObjects processes, UiServices& ui)
    : state_(state)
    , view_(view)
    , documents_(documents)
    , processes_(processes)
    , ui_(ui)
{
}

std::string Packager::MainClass()
{
    state_.PackageName = PackageOf(view_.SourceLines());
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

void Packager::BuildJar(JarPlusItems& jarPlus)
{
    if (!HasSource())
        return;
    processes_.jarTerminal.Parameters.clear();
    EnterSourceFolder(state_);
    if (auto saved = ReadJarPlusFile(kJarPlusFileName))
        jarPlus.SetItems(*saved);
    documents_.SaveEditorTo(state_.CurrentFile);
    const std::string mainClass = MainClass();
    WriteFileSafely("MYMANIFEST.MF", JoinLines(JarManifestLines(mainClass)));

    JarRequest request;
    request.className = ClassNameFromFile(state_.CurrentFileName);
    request.packageName = state_.PackageName;
    if (request.packageName.empty())
        request.classFiles = ClassFilesFor(request.className, FilesHere());
    request.extraItems = jarPlus.Items();
    const std::string jar = ToolPath(state_, "jar");
    view_.SetMessageLine(JarMessageLine(jar, request));
    processes_.jarTerminal.SetProgram(jar, JarArguments(request));
    processes_.jarTerminal.Execute();
}

void Packager::WriteLauncherSettings(LauncherSettingsKind kind)
{
    if (!HasSource())
        return;
    EnterSourceFolder(state_);
    const auto lines = LauncherSettingsLines(kind, state_.JdkDir, MainClass(), state_.JavaOptions);
    WriteFileSafely("init.ini", JoinLines(lines));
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
}

void Packager::CreateRuntime(const std::string& modules, const std::string& moduleFolder)
{
    if (!HasSource())
        return;
    EnterSourceFolder(state_);
    // The message line is left as it is for this script.
    RunScriptInTerminal(
        processes_, kRuntimeScriptName, RuntimeScriptLines(state_.JdkDir, modules, moduleFolder),
        [this] { view_.KeepRepainting(); }, [](const std::string&) {});
}

void Packager::CreateDesktopEntry()
{
    view_.SetMessageLine("");
    if (FileExists(state_.AppDir + kDesktopEntryName))
        return;
    const auto lines = DesktopEntryLines(state_.AppDir); // a folder it refuses is not entered
    ChangeDirectory(state_.AppDir);
    WriteFileSafely(kDesktopEntryName, JoinLines(lines));
}

} // namespace tolvik
