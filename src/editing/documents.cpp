// New, Open, Save and Save as.
#include "editing/documents.h"

#include "app/file_io.h"
#include "app/paths.h"
#include "editing/text_lines.h"

#include <vector>

namespace tolvik {

const char* const kFirstJavaTemplate[13] = {
    "//Шаблон ",
    "import java.util.Scanner; ",
    "public class first{",
    "   public static void main(String[] args){",
    "",
    "      //Ваш код ",
    "      System.out.println(\"Шаблон программы!\");",
    "      //Остановка закрытия окна ",
    "      Scanner s = new Scanner(System.in);",
    "      s.nextLine();",
    "   } ",
    "}",
    "",
};

namespace {

FileDialogRequest OpenRequest()
{
    return {"Файлы Java (*.java)|*.java", ".java", ""};
}

} // namespace

Documents::Documents(AppState& state, DocumentView& view, UiServices& ui)
    : state_(state)
    , view_(view)
    , ui_(ui)
{
}

void Documents::New()
{
    view_.SetMessageLine("");
    const std::string templatePath = state_.AppDir + "first.java";
    if (FileExists(templatePath)) {
        const std::string bytes = ReadFileBytes(templatePath);
        state_.CurrentFile = templatePath;
        state_.WorkDir = state_.AppDir;
        view_.Clear();
        view_.Load(bytes);
    } else {
        ChangeDirectory(state_.AppDir);
        view_.Clear();
        const std::vector<std::string> lines(std::begin(kFirstJavaTemplate), std::end(kFirstJavaTemplate));
        WriteFileSafely(templatePath, JoinLines(lines));
        view_.Load(ReadFileBytes(templatePath));
        state_.CurrentFile = templatePath;
        state_.WorkDir = state_.AppDir;
    }
    state_.CurrentFileName = "first.java";
    view_.SetMessageLine("first.java");
}

void Documents::Open()
{
    if (const auto chosen = ui_.ChooseFileToOpen(OpenRequest())) {
        // Read first: a file that cannot be read leaves the editor, the current file and the caption as they were.
        const std::string bytes = ReadFileBytes(*chosen);
        state_.CurrentFile = *chosen;
        view_.SetCaption(state_.CurrentFile);
        view_.Load(bytes);
    }
    // Recomputed even when cancelled, so it follows a file saved elsewhere meanwhile; an empty current file
    // has no folder to give.
    if (!state_.CurrentFile.empty())
        state_.WorkDir = DirectoryPart(state_.CurrentFile) + state_.PathDelim;
}

void Documents::Save()
{
    if (state_.CurrentFile.empty()) {
        if (const auto chosen = AskSavePath(lastSaveName_))
            state_.CurrentFile = *chosen;
    }
    if (state_.CurrentFile.empty())
        return;
    SaveEditorTo(state_.CurrentFile);
}

void Documents::SaveAs()
{
    const std::string proposed = state_.CurrentFile.empty() ? view_.SelectedText() + ".java" : lastSaveName_;
    if (const auto chosen = AskSavePath(proposed)) {
        state_.CurrentFile = *chosen;
        SaveEditorTo(state_.CurrentFile);
    }
}

void Documents::SaveEditorTo(const std::string& path)
{
    WriteFileSafely(path, TextForSaving(view_.Text()));
    view_.MarkSaved();
}

std::optional<std::string> Documents::AskSavePath(const std::string& proposedName)
{
    const FileDialogRequest request{"Файлы java (*.java)|*.java", ".java", proposedName};
    auto chosen = ui_.ChooseFileToSave(request);
    if (!chosen || chosen->empty())
        return std::nullopt;
    *chosen = WithDefaultExtension(*chosen, request.defaultExtension);
    lastSaveName_ = FileNamePart(*chosen);
    return chosen;
}

} // namespace tolvik
