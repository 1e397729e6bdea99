// The command rows, grouped as the main menu groups them; the commands of the toolbar, the input/output panel and
// the context menu alone come last.
#include "app/command_table.h"

#include "app/main_window.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tolvik {
namespace {

// Builds a row whose action applies one new-file template. The lambda captures `which` by value,
// so each row keeps its own template although all of them come from this one function. The row has
// no shortcut, because `key` keeps its nullptr default.
CommandRow Template(const char* id, const char* caption, Icon icon, NewFileTemplate which)
{
    // The window is a parameter of the call, not a capture, so the table can be built once before
    // any MainWindow exists and then run against whichever window is passed in.
    return {id, caption, icon, [which](MainWindow& window) { window.ApplyTemplate(which); }};
}

// Works like Template but for insertion rows, with the icon always Icon::Snippet. The caption is
// the text the menu shows for the snippet, such as "for" or "import java.util.Scanner;".
CommandRow Snippet(const char* id, const char* caption, SnippetId which)
{
    return {id, caption, Icon::Snippet, [which](MainWindow& window) { window.InsertSnippet(which); }};
}

// Builds the whole table; CommandNamed calls it once and keeps the result. In a plain row the
// fourth element is a pointer to a MainWindow member such as &M::SaveDocument, which
// std::function<void(MainWindow&)> accepts and calls as window.SaveDocument(). The optional fifth
// element fills `key`, as "Ctrl+S" does for "save".
std::vector<CommandRow> CommandRows()
{
    using M = MainWindow;
    // The order here does not matter to CommandNamed, except when an id repeats: the scan returns
    // the first matching row, so a later row with the same id could never be reached. The two Вид
    // rows take their ids from kMessageLineItem and kInputOutputItem instead of literals, so code
    // that uses those constants names the same rows.
    return {
        // Файл
        Template("apply-sum-template", "Шаблон (Сумма двух целых чисел)", Icon::ConsoleProgram, NewFileTemplate::Sum),
        Template(
            "apply-console-template", "Шаблон консольного приложения", Icon::ConsoleProgram, NewFileTemplate::Console),
        Template("apply-window-template", "Шаблон оконного приложения", Icon::WindowProgram, NewFileTemplate::Window),
        Template("apply-javafx-template", "Шаблон приложения FX", Icon::JavaFxProgram, NewFileTemplate::JavaFx),
        Template("apply-input-output-template", "Шаблон приложения input/output", Icon::InputOutputProgram,
            NewFileTemplate::InputOutput),
        Template("apply-applet-template", "Шаблон приложения Applet", Icon::AppletProgram, NewFileTemplate::Applet),
        {"open-project-templates", "Шаблоны проектов", Icon::ProjectTemplates, &M::OpenProjectTemplates},
        {"open", "Открыть", Icon::Open, &M::OpenDocument, "Ctrl+O"},
        {"save", "Сохранить", Icon::Save, &M::SaveDocument, "Ctrl+S"},
        {"save-as", "Сохранить как", Icon::SaveAs, &M::SaveDocumentAs},
        {"close-program", "Закрыть", Icon::Close, &M::CloseProgram},
        // Правка
        {"undo", "Отменить", Icon::Undo, &M::UndoEdit},
        {"redo", "Вернуть", Icon::Redo, &M::RedoEdit},
        {"cut", "Вырезать", Icon::Cut, &M::CutSelection},
        {"copy", "Копировать", Icon::Copy, &M::CopySelection},
        {"paste", "Вставить", Icon::Paste, &M::PasteText},
        {"delete", "Удалить", Icon::Delete, &M::DeleteSelection},
        {"select-all", "Выделить все", Icon::SelectAll, &M::SelectAllText},
        // Вставить
        Snippet("insert-multi-line-comment", "(/* ... */) Многострочный комментарий", SnippetId::MultiLineComment),
        Snippet("insert-import-scanner", "import java.util.Scanner;", SnippetId::ImportScanner),
        Snippet("insert-import-array-list", "import java.util.ArrayList;", SnippetId::ImportArrayList),
        Snippet("insert-class-block", "class{}", SnippetId::ClassBlock),
        Snippet("insert-main-method", "main()", SnippetId::MainMethod),
        Snippet("insert-scanner-input", "Scanner s = new Scanner(System.in);", SnippetId::ScannerInput),
        Snippet("insert-print-line", "System.out.println(\"", SnippetId::PrintLine),
        Snippet("insert-if", "if", SnippetId::If),
        Snippet("insert-if-else", "if/else", SnippetId::IfElse),
        Snippet("insert-if-else-if", "if/elseif", SnippetId::IfElseIf),
        Snippet("insert-switch-case", "switch/case", SnippetId::SwitchCase),
        Snippet("insert-for", "for", SnippetId::For),
        Snippet("insert-while", "while", SnippetId::While),
        Snippet("insert-do-while", "do...while", SnippetId::DoWhile),
        Snippet("insert-new-array", "int[] nums2 = new int[5];", SnippetId::NewArray),
        Snippet("insert-array-with-values", "int[] nums = new int[] { 1, 2, 3, 5 };", SnippetId::ArrayWithValues),
        Snippet(
            "insert-three-dimensional-array", "int[][][] nums3 = new int[2][3][4];", SnippetId::ThreeDimensionalArray),
        Snippet(
            "insert-array-list-example", "ArrayList<String> people = new ArrayList...", SnippetId::ArrayListExample),
        Snippet("insert-string-buffer-example", "StringBuffer strBuffer = new StringBuffer...",
            SnippetId::StringBufferExample),
        // Вид
        {kMessageLineItem, "Окно вывода", Icon::None, &M::ToggleMessageLine},
        {kInputOutputItem, "Input Output", Icon::None, &M::ToggleInputOutputPanel},
        // Классы
        {"add-console-class", "Добавить класс Консоль в проект", Icon::None, &M::AddConsoleClassToProject},
        // Cкрипт
        {"compile-and-run", "Компилировать с помощью скриптового файла", Icon::CompileAndRun, &M::CompileAndRunByScript,
            "F5"},
        // Запуск
        {"run-class", "Запуск java - class - а (sh - скриптом) ", Icon::ConsoleProgram, &M::RunClassByScript},
        {"run-jar", "Запуск jar файла", Icon::Run, &M::RunJar},
        {"run-applet", "Запуск java Applet-а (только для java8)", Icon::RunApplet, &M::RunApplet},
        {"next-error", "Следующая ошибка компиляции", Icon::None, &M::GoToNextError, "F8"},
        {"previous-error", "Предыдущая ошибка компиляции", Icon::None, &M::GoToPreviousError, "Shift+F8"},
        {"show-cause-fix", "Показать исправление", Icon::None, &M::ShowCauseFix, "Ctrl+Shift+F8"},
        {"check-on-tests", "Проверить на тестах", Icon::CheckOnTests, &M::CheckOnTests, "F9"},
        {"start-debugging", "Отладка", Icon::Debug, &M::StartDebugging, "F6"},
        {"toggle-breakpoint", "Точка остановки", Icon::Breakpoint, &M::ToggleBreakpoint, "Ctrl+F8"},
        {"step-over", "Шаг", Icon::None, &M::StepOver, "F7"},
        {"step-into", "Шаг внутрь", Icon::None, &M::StepInto, "Shift+F7"},
        {"step-out", "Шаг наружу", Icon::None, &M::StepOut, "Ctrl+Shift+F7"},
        {"continue-debugging", "Продолжить", Icon::None, &M::ContinueDebugging, "Shift+F6"},
        {"stop-debugging", "Остановить отладку", Icon::None, &M::StopDebugging, "Ctrl+F2"},
        // Файл: the class's hand-ins
        {"hand-in", "Сдать работу", Icon::None, &M::HandInWork},
        {"open-class-table", "Работы класса", Icon::None, &M::OpenClassTable},
        // Сборка
        {"build-jar", "Собрать jar файл", Icon::BuildJar, &M::BuildJar},
        {"add-to-jar", "Добавить в jar архив", Icon::AddToJar, &M::OpenJarPlus},
        {"create-manifest", "Создать Манифест", Icon::Manifest, &M::CreateManifest},
        {"create-launcher-settings", "Cоздать файл настроек (init.ini) для запуска", Icon::LauncherSettings,
            &M::CreateLauncherSettings},
        {"create-javafx-launcher-settings", "Cоздать файл настроек (init.ini) для запуска javafx",
            Icon::LauncherSettings, &M::CreateJavaFxLauncherSettings},
        {"copy-launcher", "Скопировать файл (Запуск) в папку с программой", Icon::CopyLauncher, &M::CopyLauncher},
        {"copy-javafx-launcher", "Скопировать файл (Запускfx) в папку с программой", Icon::CopyLauncher,
            &M::CopyJavaFxLauncher},
        {"list-required-modules", "Узнать необходимые модули (jdeps)", Icon::Jdeps, &M::ListRequiredModules},
        {"open-runtime-window", "Создать runtime", Icon::AddToJar, &M::OpenRuntimeWindow},
        {"create-runtime-launcher-settings", "Cоздать файл настроек (init.ini) для запуска используя runtime",
            Icon::AddToJar, &M::CreateRuntimeLauncherSettings},
        // Утилиты
        {"export-html", "Экспорт в html", Icon::HtmlExport, &M::ExportHtml},
        {"convert-cp1251-to-utf8", "Преобразовать cp1251  в  utf8 ", Icon::ConvertCp1251, &M::ConvertCp1251ToUtf8},
        {"enlarge-font", "Увеличить шрифт", Icon::ZoomIn, &M::EnlargeFont, "Ctrl+KP_ADD"},
        {"shrink-font", "Уменьшить шрифт", Icon::ZoomOut, &M::ShrinkFont, "Ctrl+KP_SUBTRACT"},
        {"start-jshell", "JSHELL", Icon::ConsoleProgram, &M::StartJShell},
        // Настройка
        {"open-settings", "Параметры", Icon::Settings, &M::OpenSettings},
        {"create-desktop-shortcut", "Создать ярлык для запуска", Icon::DesktopShortcut, &M::CreateDesktopShortcut},
        {"open-keyword-editor", "Список ключевых слов", Icon::KeywordList, &M::OpenKeywordEditor},
        // О программе
        {"open-cheat-sheet", "Шпаргалка по базовой Java-технологии", Icon::CheatSheet, &M::OpenCheatSheet},
        {"open-about", "О программе Tolvik", Icon::About, &M::OpenAbout},
        {"open-author", "Автор", Icon::Author, &M::OpenAuthor},
        // The toolbar's, the input/output panel's and the context menu's own commands.
        {"new-document", "Создать", Icon::New, &M::NewDocument},
        {"panel-compile", "Компилировать", Icon::CompileAndRun, &M::PanelCompile},
        {"panel-run", "Запустить", Icon::ConsoleProgram, &M::PanelRun},
        {"save-input-output", "Сохранить input.txt и output.txt", Icon::Save, &M::SaveInputOutputFiles},
        {"reload-input-output", "Обновить", Icon::Reload, &M::ReloadInputOutputFiles},
        {"insert-stop-on-close-lines", "Остановить программу при закрытии", Icon::StopOnClose,
            &M::InsertStopOnCloseLines},
    };
}

} // namespace

// Scans the table for the id. The returned reference points into a static vector that nothing
// changes after it is built, so a caller may keep it for the rest of the program.
const CommandRow& CommandNamed(std::string_view id)
{
    // A function-local static is initialized on the first call only, and C++ makes that
    // initialization run once even with concurrent callers. If CommandRows threw, the next call
    // would try again.
    static const std::vector<CommandRow> rows = CommandRows();
    for (const auto& row : rows) {
        // Comparing a string_view with a const char* compares the characters, not the pointers, so
        // an id built at run time still matches; for example "save-as" finds the SaveDocumentAs
        // row. This comparison needs a non-null id, and every row supplies one.
        if (id == row.id)
            return row;
    }
    // Reaching this line means a menu, button or test table asked for a name that no row has, as
    // "save_as" instead of "save-as" would. std::string(id) copies the view, which need not be
    // null-terminated, before it is joined into the message.
    throw std::logic_error("no command named " + std::string(id));
}

} // namespace tolvik
