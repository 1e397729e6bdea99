// The main menu and the editor's context menu: captions, order, separators, check and default items, icons and
// the command each item fires, as tables walked by one builder.
#include "app/main_window.h"
#include "shared_ui/icons.h"

#include <functional>
#include <gtk/gtk.h>
#include <wx/menu.h>

namespace tolvik {

using Command = std::function<void(MainWindow&)>;

// One row of a menu table. `name` is the item's name for MenuItemNamed.
struct MenuEntry {
    enum class Kind { Item, Check, Separator, Submenu, EndSubmenu };
    Kind kind;
    const char* name = "";
    const char* caption = "";
    Icon icon = Icon::None;
    Command command;
    bool checked = false;
    bool isDefault = false;
    const char* shortcut = nullptr;
};

namespace {

using K = MenuEntry::Kind;

MenuEntry Item(const char* name, const char* caption, Icon icon, void (MainWindow::*command)())
{
    return {K::Item, name, caption, icon, command};
}
MenuEntry TemplateItem(const char* name, const char* caption, Icon icon, NewFileTemplate id)
{
    return {K::Item, name, caption, icon, [id](MainWindow& window) { window.ApplyTemplate(id); }};
}
MenuEntry SnippetItem(const char* name, const char* caption, SnippetId id)
{
    return {K::Item, name, caption, Icon::Snippet, [id](MainWindow& window) { window.InsertSnippet(id); }};
}
MenuEntry WithKey(MenuEntry entry, const char* shortcut)
{
    entry.shortcut = shortcut;
    return entry;
}
MenuEntry Separator()
{
    return {K::Separator, "", "", Icon::None, nullptr};
}
MenuEntry Submenu(const char* name, const char* caption, Icon icon)
{
    return {K::Submenu, name, caption, icon, nullptr};
}
MenuEntry EndSubmenu()
{
    return {K::EndSubmenu, "", "", Icon::None, nullptr};
}

struct TopMenu {
    const char* name;
    const char* caption;
    std::vector<MenuEntry> entries;
};

std::vector<TopMenu> MainMenuTable()
{
    using M = MainWindow;
    MenuEntry showMessageLine{K::Check, kMessageLineItem, "Окно вывода", Icon::None, &M::ToggleMessageLine, true, true};
    MenuEntry showInputOutput{
        K::Check, kInputOutputItem, "Input Output", Icon::None, &M::ToggleInputOutputPanel, false};
    MenuEntry zoomIn = Item("MenuItem37", "Увеличить шрифт", Icon::ZoomIn, &M::EnlargeFont);
    zoomIn.shortcut = "Ctrl+KP_ADD";
    MenuEntry zoomOut = Item("MenuItem38", "Уменьшить шрифт", Icon::ZoomOut, &M::ShrinkFont);
    zoomOut.shortcut = "Ctrl+KP_SUBTRACT";
    MenuEntry shortcut
        = Item("MenuItem74", "Создать ярлык для запуска", Icon::DesktopShortcut, &M::CreateDesktopShortcut);
    shortcut.isDefault = true;

    return {
        {"MenuItem4", "Файл",
            {
                Submenu("MenuItem5", "Создать", Icon::New),
                TemplateItem(
                    "MenuItem84", "Шаблон (Сумма двух целых чисел)", Icon::ConsoleProgram, NewFileTemplate::Sum),
                TemplateItem(
                    "MenuItem10", "Шаблон консольного приложения", Icon::ConsoleProgram, NewFileTemplate::Console),
                TemplateItem("MenuItem11", "Шаблон оконного приложения", Icon::WindowProgram, NewFileTemplate::Window),
                TemplateItem("MenuItem45", "Шаблон приложения FX", Icon::JavaFxProgram, NewFileTemplate::JavaFx),
                TemplateItem("MenuItem46", "Шаблон приложения input/output", Icon::InputOutputProgram,
                    NewFileTemplate::InputOutput),
                TemplateItem("MenuItem47", "Шаблон приложения Applet", Icon::AppletProgram, NewFileTemplate::Applet),
                Item("MenuItem63", "Шаблоны проектов", Icon::ProjectTemplates, &M::OpenProjectTemplates),
                EndSubmenu(),
                Item("MenuItem64", "Шаблоны проектов", Icon::ProjectTemplates, &M::OpenProjectTemplates),
                WithKey(Item("MenuItem6", "Открыть", Icon::Open, &M::OpenDocument), "Ctrl+O"),
                WithKey(Item("MenuItem7", "Сохранить", Icon::Save, &M::SaveDocument), "Ctrl+S"),
                Item("MenuItem8", "Сохранить как", Icon::SaveAs, &M::SaveDocumentAs),
                Item("MenuItem9", "Закрыть", Icon::Close, &M::CloseProgram),
            }},
        {"MenuItem53", "Правка",
            {
                Item("MenuItem54", "Отменить", Icon::Undo, &M::UndoEdit),
                Item("MenuItem55", "Вернуть", Icon::Redo, &M::RedoEdit),
                Item("MenuItem56", "Вырезать", Icon::Cut, &M::CutSelection),
                Item("MenuItem57", "Копировать", Icon::Copy, &M::CopySelection),
                Item("MenuItem58", "Вставить", Icon::Paste, &M::PasteText),
                Item("MenuItem59", "Удалить", Icon::Delete, &M::DeleteSelection),
                Item("MenuItem60", "Выделить все", Icon::SelectAll, &M::SelectAllText),
            }},
        {"MenuItem76", "Вставить",
            {
                SnippetItem("MenuItem99", "(/* ... */) Многострочный комментарий", SnippetId::MultiLineComment),
                SnippetItem("MenuItem80", "import java.util.Scanner;", SnippetId::ImportScanner),
                SnippetItem("MenuItem95", "import java.util.ArrayList;", SnippetId::ImportArrayList),
                Separator(),
                SnippetItem("MenuItem82", "class{}", SnippetId::ClassBlock),
                Separator(),
                SnippetItem("MenuItem79", "main()", SnippetId::MainMethod),
                Separator(),
                SnippetItem("MenuItem81", "Scanner s = new Scanner(System.in);", SnippetId::ScannerInput),
                SnippetItem("MenuItem83", "System.out.println(\"", SnippetId::PrintLine),
                Separator(),
                SnippetItem("MenuItem85", "if", SnippetId::If),
                SnippetItem("MenuItem86", "if/else", SnippetId::IfElse),
                SnippetItem("MenuItem87", "if/elseif", SnippetId::IfElseIf),
                SnippetItem("MenuItem88", "switch/case", SnippetId::SwitchCase),
                Separator(),
                SnippetItem("MenuItem89", "for", SnippetId::For),
                SnippetItem("MenuItem90", "while", SnippetId::While),
                SnippetItem("MenuItem91", "do...while", SnippetId::DoWhile),
                Separator(),
                SnippetItem("MenuItem92", "int[] nums2 = new int[5];", SnippetId::NewArray),
                SnippetItem("MenuItem93", "int[] nums = new int[] { 1, 2, 3, 5 };", SnippetId::ArrayWithValues),
                SnippetItem("MenuItem94", "int[][][] nums3 = new int[2][3][4];", SnippetId::ThreeDimensionalArray),
                Separator(),
                SnippetItem("MenuItem96", "ArrayList<String> people = new ArrayList...", SnippetId::ArrayListExample),
                Separator(),
                SnippetItem(
                    "MenuItem97", "StringBuffer strBuffer = new StringBuffer...", SnippetId::StringBufferExample),
            }},
        {"MenuItem42", "Вид", {showMessageLine, showInputOutput}},
        {"MenuItem103", "Классы",
            {Item("MenuItem104", "Добавить класс Консоль в проект", Icon::None, &M::AddConsoleClassToProject)}},
        // "Cкрипт" and the "Cоздать ..." items begin with a Latin C.
        {"MenuItem22", "Cкрипт",
            {Item("MenuItem33", "Компилировать с помощью скриптового файла", Icon::CompileAndRun,
                &M::CompileAndRunByScript)}},
        {"MenuItem13", "Запуск",
            {
                Item("MenuItem72", "Запуск java - class - а (sh - скриптом) ", Icon::ConsoleProgram,
                    &M::RunClassByScript),
                Item("MenuItem36", "Запуск jar файла", Icon::Run, &M::RunJar),
                Item("MenuItem48", "Запуск java Applet-а (только для java8)", Icon::RunApplet, &M::RunApplet),
                Separator(),
                WithKey(Item("NextErrorItem", "Следующая ошибка компиляции", Icon::None, &M::GoToNextError), "F8"),
                WithKey(Item("PreviousErrorItem", "Предыдущая ошибка компиляции", Icon::None, &M::GoToPreviousError),
                    "Shift+F8"),
            }},
        {"MenuItem14", "Сборка",
            {
                Item("MenuItem23", "Собрать jar файл", Icon::BuildJar, &M::BuildJar),
                Item("MenuItem24", "Добавить в jar архив", Icon::AddToJar, &M::OpenJarPlus),
                Separator(),
                Item("MenuItem31", "Создать Манифест", Icon::Manifest, &M::CreateManifest),
                Item("MenuItem77", "Cоздать файл настроек (init.ini) для запуска", Icon::LauncherSettings,
                    &M::CreateLauncherSettings),
                Item("MenuItem101", "Cоздать файл настроек (init.ini) для запуска javafx", Icon::LauncherSettings,
                    &M::CreateJavaFxLauncherSettings),
                Item("MenuItem78", "Скопировать файл (Запуск) в папку с программой", Icon::CopyLauncher,
                    &M::CopyLauncher),
                Item("MenuItem102", "Скопировать файл (Запускfx) в папку с программой", Icon::CopyLauncher,
                    &M::CopyJavaFxLauncher),
                Separator(),
                Item("MenuItem100", "Узнать необходимые модули (jdeps)", Icon::Jdeps, &M::ListRequiredModules),
                Item("MenuItem106", "Создать runtime", Icon::AddToJar, &M::OpenRuntimeWindow),
                Item("MenuItem105", "Cоздать файл настроек (init.ini) для запуска используя runtime", Icon::AddToJar,
                    &M::CreateRuntimeLauncherSettings),
            }},
        {"MenuItem15", "Утилиты",
            {
                Item("MenuItem75", "Экспорт в html", Icon::HtmlExport, &M::ExportHtml),
                Item("MenuItem30", "Преобразовать cp1251  в  utf8 ", Icon::ConvertCp1251, &M::ConvertCp1251ToUtf8),
                zoomIn,
                zoomOut,
                Item("MenuItem50", "JSHELL", Icon::ConsoleProgram, &M::StartJShell),
            }},
        {"MenuItem16", "Настройка",
            {
                Item("MenuItem18", "Параметры", Icon::Settings, &M::OpenSettings),
                shortcut,
                Item("MenuItem41", "Список ключевых слов", Icon::KeywordList, &M::OpenKeywordEditor),
            }},
        {"MenuItem25", "О программе",
            {
                Item("MenuItem98", "Шпаргалка по базовой Java-технологии", Icon::CheatSheet, &M::OpenCheatSheet),
                Separator(),
                Item("MenuItem26", "О программе Tolvik", Icon::About, &M::OpenAbout),
                Item("MenuItem27", "Автор", Icon::Author, &M::OpenAuthor),
            }},
    };
}

std::vector<MenuEntry> ContextMenuTable()
{
    using M = MainWindow;
    return {
        Item("MenuItem1", "Вырезать", Icon::Cut, &M::CutSelection),
        Item("MenuItem2", "Копировать", Icon::Copy, &M::CopySelection),
        Item("MenuItem3", "Вставить", Icon::Paste, &M::PasteText),
        Item("MenuItem61", "Удалить", Icon::Delete, &M::DeleteSelection),
        Item("MenuItem62", "Выделить все", Icon::SelectAll, &M::SelectAllText),
        Separator(),
        Item("MenuItem52", "Повторить", Icon::Redo, &M::RedoEdit),
        Item("MenuItem51", "Отменить", Icon::Undo, &M::UndoEdit),
        Separator(),
        Item("MenuItem70", "Компилировать sh - скриптом", Icon::CompileAndRun, &M::CompileAndRunByScript),
        Item("MenuItem71", "Запуск java - class с (sh - скриптом) ", Icon::ConsoleProgram, &M::RunClassByScript),
        Separator(),
        Item("MenuItem19", "Преобразовать cp1251  в  utf8 ", Icon::ConvertCp1251, &M::ConvertCp1251ToUtf8),
        Item("MenuItem29", "Остановить программу при закрытии", Icon::StopOnClose, &M::InsertStopOnCloseLines),
        Separator(),
        Item("MenuItem39", "Увеличить шрифт", Icon::ZoomIn, &M::EnlargeFont),
        Item("MenuItem40", "Уменьшить шрифт", Icon::ZoomOut, &M::ShrinkFont),
    };
}

// GTK has no default menu item; the item is drawn in bold, the way other desktops show a default item.
void ShowAsDefault(wxMenuItem* item)
{
    GtkWidget* widget = item->GetMenuItem();
    if (!widget || !GTK_IS_BIN(widget))
        return;
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(widget));
    if (!label || !GTK_IS_LABEL(label))
        return;
    gchar* escaped = g_markup_escape_text(item->GetItemLabelText().utf8_str(), -1);
    gchar* markup = g_strdup_printf("<b>%s</b>", escaped);
    gtk_label_set_markup(GTK_LABEL(label), markup);
    g_free(markup);
    g_free(escaped);
}

// GTK 3 hides menu icons unless told to show them for each item.
void AlwaysShowImage(wxMenuItem* item)
{
    GtkWidget* widget = item->GetMenuItem();
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (widget && GTK_IS_IMAGE_MENU_ITEM(widget))
        gtk_image_menu_item_set_always_show_image(GTK_IMAGE_MENU_ITEM(widget), TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

// Menu labels: a "&" or "_" would be taken for a mnemonic marker.
wxString MenuLabel(const char* caption)
{
    return wxString::FromUTF8(caption);
}

} // namespace

wxMenu* MainWindow::BuildMenu(const std::vector<MenuEntry>& entries, IconPlace place)
{
    std::vector<wxMenu*> stack{new wxMenu};
    std::vector<wxMenuItem*> defaults;
    for (const auto& entry : entries) {
        wxMenu* menu = stack.back();
        switch (entry.kind) {
        case K::Separator:
            menu->AppendSeparator();
            continue;
        case K::EndSubmenu:
            stack.pop_back();
            continue;
        case K::Submenu: {
            auto* submenu = new wxMenu;
            auto* item = new wxMenuItem(menu, wxID_ANY, MenuLabel(entry.caption), "", wxITEM_NORMAL, submenu);
            if (entry.icon != Icon::None)
                item->SetBitmap(IconBitmap(entry.icon, place));
            menu->Append(item);
            AlwaysShowImage(item);
            menuItems_[entry.name] = item;
            stack.push_back(submenu);
            continue;
        }
        case K::Item:
        case K::Check:
            break;
        }
        wxString label = MenuLabel(entry.caption);
        if (entry.shortcut)
            label += wxString("\t") + entry.shortcut;
        auto* item = new wxMenuItem(menu, wxID_ANY, label, "", entry.kind == K::Check ? wxITEM_CHECK : wxITEM_NORMAL);
        if (entry.icon != Icon::None && entry.kind != K::Check)
            item->SetBitmap(IconBitmap(entry.icon, place));
        menu->Append(item);
        AlwaysShowImage(item);
        if (entry.kind == K::Check)
            item->Check(entry.checked);
        if (entry.isDefault)
            defaults.push_back(item);
        menuItems_[entry.name] = item;
        if (entry.command)
            Bind(
                wxEVT_MENU,
                [this, command = entry.command](wxCommandEvent&) { RunCommand([this, &command] { command(*this); }); },
                item->GetId());
    }
    for (auto* item : defaults)
        ShowAsDefault(item);
    return stack.front();
}

void MainWindow::CreateMenus()
{
    auto* bar = new wxMenuBar;
    for (const auto& top : MainMenuTable()) {
        bar->Append(BuildMenu(top.entries, IconPlace::Toolbar), MenuLabel(top.caption));
    }
    SetMenuBar(bar);
    contextMenu_.reset(BuildMenu(ContextMenuTable(), IconPlace::ContextMenu));
    // The popup menu's items fire on the editor, which forwards them to the window's bindings.
}

wxWindow* MainWindow::ButtonNamed(const std::string& name) const
{
    const auto found = buttons_.find(name);
    return found == buttons_.end() ? nullptr : found->second;
}

wxMenuItem* MainWindow::MenuItemNamed(const std::string& name) const
{
    const auto found = menuItems_.find(name);
    return found == menuItems_.end() ? nullptr : found->second;
}

} // namespace tolvik
