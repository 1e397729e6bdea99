// The main menu and the editor's context menu: captions, order, separators, check and default items, icons and
// the command each item fires, as tables walked by one builder.
#include "app/main_window.h"
#include "resources/icons.h"

#include <gtk/gtk.h>
#include <wx/menu.h>

namespace tolvik {

using Handler = void (MainWindow::*)();

struct MenuEntry {
    enum class Kind { Item, Check, Separator, Submenu, EndSubmenu };
    Kind kind;
    const char* name = "";
    const char* caption = "";
    int image = -1;
    Handler handler = nullptr;
    bool checked = false;
    bool isDefault = false;
    const char* shortcut = nullptr;
};

namespace {

using K = MenuEntry::Kind;

MenuEntry Item(const char* name, const char* caption, int image, Handler handler)
{
    return {K::Item, name, caption, image, handler};
}
MenuEntry Separator()
{
    return {K::Separator};
}
MenuEntry Submenu(const char* name, const char* caption, int image)
{
    return {K::Submenu, name, caption, image};
}
MenuEntry EndSubmenu()
{
    return {K::EndSubmenu};
}

struct TopMenu {
    const char* name;
    const char* caption;
    std::vector<MenuEntry> entries;
};

constexpr int kSnippetImage = 52;

std::vector<TopMenu> MainMenuTable()
{
    using M = MainWindow;
    MenuEntry showMessageLine{K::Check, "MenuItem43", "Окно вывода", -1, &M::MenuItem43Click, true, true};
    MenuEntry showInputOutput{K::Check, "MenuItem44", "Input Output", -1, &M::MenuItem44Click, false};
    MenuEntry zoomIn = Item("MenuItem37", "Увеличить шрифт", 26, &M::Button2Click);
    zoomIn.shortcut = "Ctrl+KP_ADD";
    MenuEntry zoomOut = Item("MenuItem38", "Уменьшить шрифт", 27, &M::Button3Click);
    zoomOut.shortcut = "Ctrl+KP_SUBTRACT";
    MenuEntry shortcut = Item("MenuItem74", "Создать ярлык для запуска", 47, &M::MenuItem74Click);
    shortcut.isDefault = true;

    return {
        {"MenuItem4", "Файл",
            {
                Submenu("MenuItem5", "Создать", 13),
                Item("MenuItem84", "Шаблон (Сумма двух целых чисел)", 17, &M::MenuItem84Click),
                Item("MenuItem10", "Шаблон консольного приложения", 17, &M::MenuItem10Click),
                Item("MenuItem11", "Шаблон оконного приложения", 18, &M::MenuItem11Click),
                Item("MenuItem45", "Шаблон приложения FX", 31, &M::MenuItem45Click),
                Item("MenuItem46", "Шаблон приложения input/output", 32, &M::MenuItem46Click),
                Item("MenuItem47", "Шаблон приложения Applet", 33, &M::MenuItem47Click),
                Item("MenuItem63", "Шаблоны проектов", 41, &M::MenuItem63Click),
                EndSubmenu(),
                Item("MenuItem64", "Шаблоны проектов", 41, &M::MenuItem63Click),
                Item("MenuItem6", "Открыть", 9, &M::SpeedButton4Click),
                Item("MenuItem7", "Сохранить", 8, &M::SpeedButton7Click),
                Item("MenuItem8", "Сохранить как", 4, &M::BitBtn5Click),
                Item("MenuItem9", "Закрыть", 12, &M::MenuItem9Click),
            }},
        {"MenuItem53", "Правка",
            {
                Item("MenuItem54", "Отменить", 37, &M::MenuItem51Click),
                Item("MenuItem55", "Вернуть", 38, &M::MenuItem52Click),
                Item("MenuItem56", "Вырезать", 14, &M::MenuItem1Click),
                Item("MenuItem57", "Копировать", 16, &M::MenuItem2Click),
                Item("MenuItem58", "Вставить", 15, &M::MenuItem3Click),
                Item("MenuItem59", "Удалить", 39, &M::MenuItem61Click),
                Item("MenuItem60", "Выделить все", 40, &M::MenuItem62Click),
            }},
        {"MenuItem76", "Вставить",
            {
                Item("MenuItem99", "(/* ... */) Многострочный комментарий", kSnippetImage, &M::MenuItem99Click),
                Item("MenuItem80", "import java.util.Scanner;", kSnippetImage, &M::MenuItem80Click),
                Item("MenuItem95", "import java.util.ArrayList;", kSnippetImage, &M::MenuItem95Click),
                Separator(),
                Item("MenuItem82", "class{}", kSnippetImage, &M::MenuItem82Click),
                Separator(),
                Item("MenuItem79", "main()", kSnippetImage, &M::MenuItem79Click),
                Separator(),
                Item("MenuItem81", "Scanner s = new Scanner(System.in);", kSnippetImage, &M::MenuItem81Click),
                Item("MenuItem83", "System.out.println(\"", kSnippetImage, &M::MenuItem83Click),
                Separator(),
                Item("MenuItem85", "if", kSnippetImage, &M::MenuItem85Click),
                Item("MenuItem86", "if/else", kSnippetImage, &M::MenuItem86Click),
                Item("MenuItem87", "if/elseif", kSnippetImage, &M::MenuItem87Click),
                Item("MenuItem88", "switch/case", kSnippetImage, &M::MenuItem88Click),
                Separator(),
                Item("MenuItem89", "for", kSnippetImage, &M::MenuItem89Click),
                Item("MenuItem90", "while", kSnippetImage, &M::MenuItem90Click),
                Item("MenuItem91", "do...while", kSnippetImage, &M::MenuItem91Click),
                Separator(),
                Item("MenuItem92", "int[] nums2 = new int[5];", kSnippetImage, &M::MenuItem92Click),
                Item("MenuItem93", "int[] nums = new int[] { 1, 2, 3, 5 };", kSnippetImage, &M::MenuItem93Click),
                Item("MenuItem94", "int[][][] nums3 = new int[2][3][4];", kSnippetImage, &M::MenuItem94Click),
                Separator(),
                Item("MenuItem96", "ArrayList<String> people = new ArrayList...", kSnippetImage, &M::MenuItem96Click),
                Separator(),
                Item("MenuItem97", "StringBuffer strBuffer = new StringBuffer...", kSnippetImage, &M::MenuItem97Click),
            }},
        {"MenuItem42", "Вид", {showMessageLine, showInputOutput}},
        {"MenuItem103", "Классы", {Item("MenuItem104", "Добавить класс Консоль в проект", -1, &M::MenuItem104Click)}},
        // "Cкрипт" and the "Cоздать ..." items begin with a Latin C.
        {"MenuItem22", "Cкрипт",
            {Item("MenuItem33", "Компилировать с помощью скриптового файла", 10, &M::BitBtn2Click)}},
        {"MenuItem13", "Запуск",
            {
                Item("MenuItem72", "Запуск java - class - а (sh - скриптом) ", 17, &M::SpeedButton15Click),
                Item("MenuItem36", "Запуск jar файла", 6, &M::SpeedButton5Click),
                Item("MenuItem48", "Запуск java Applet-а (только для java8)", 34, &M::SpeedButton13Click),
            }},
        {"MenuItem14", "Сборка",
            {
                Item("MenuItem23", "Собрать jar файл", 0, &M::SpeedButton3Click),
                Item("MenuItem24", "Добавить в jar архив", 21, &M::BitBtn1Click),
                Separator(),
                Item("MenuItem31", "Создать Манифест", 49, &M::SpeedButton19Click),
                Item("MenuItem77", "Cоздать файл настроек (init.ini) для запуска", 50, &M::MenuItem77Click),
                Item("MenuItem101", "Cоздать файл настроек (init.ini) для запуска javafx", 50, &M::MenuItem101Click),
                Item("MenuItem78", "Скопировать файл (Запуск) в папку с программой", 51, &M::MenuItem78Click),
                Item("MenuItem102", "Скопировать файл (Запускfx) в папку с программой", 51, &M::MenuItem102Click),
                Separator(),
                Item("MenuItem100", "Узнать необходимые модули (jdeps)", 54, &M::MenuItem100Click),
                Item("MenuItem106", "Создать runtime", 21, &M::MenuItem106Click),
                Item("MenuItem105", "Cоздать файл настроек (init.ini) для запуска используя runtime", 21,
                    &M::MenuItem105Click),
            }},
        {"MenuItem15", "Утилиты",
            {
                Item("MenuItem75", "Экспорт в html", 48, &M::MenuItem75Click),
                Item("MenuItem30", "Преобразовать cp1251  в  utf8 ", 20, &M::MenuItem30Click),
                zoomIn,
                zoomOut,
                Item("MenuItem50", "JSHELL", 36, &M::MenuItem50Click),
            }},
        {"MenuItem16", "Настройка",
            {
                Item("MenuItem18", "Параметры", 1, &M::SpeedButton8Click),
                shortcut,
                Item("MenuItem41", "Список ключевых слов", 28, &M::MenuItem41Click),
            }},
        {"MenuItem25", "О программе",
            {
                Item("MenuItem98", "Шпаргалка по базовой Java-технологии", 53, &M::MenuItem98Click),
                Separator(),
                Item("MenuItem26", "О программе Tolvik", 22, &M::MenuItem26Click),
                Item("MenuItem27", "Автор", 23, &M::MenuItem27Click),
            }},
    };
}

std::vector<MenuEntry> PopupMenuTable()
{
    using M = MainWindow;
    return {
        Item("MenuItem1", "Вырезать", 7, &M::MenuItem1Click),
        Item("MenuItem2", "Копировать", 9, &M::MenuItem2Click),
        Item("MenuItem3", "Вставить", 8, &M::MenuItem3Click),
        Item("MenuItem61", "Удалить", 0, &M::MenuItem61Click),
        Item("MenuItem62", "Выделить все", 6, &M::MenuItem62Click),
        Separator(),
        Item("MenuItem52", "Повторить", 4, &M::MenuItem52Click),
        Item("MenuItem51", "Отменить", 5, &M::MenuItem51Click),
        Separator(),
        Item("MenuItem70", "Компилировать sh - скриптом", 11, &M::BitBtn2Click),
        Item("MenuItem71", "Запуск java - class с (sh - скриптом) ", 10, &M::SpeedButton15Click),
        Separator(),
        Item("MenuItem19", "Преобразовать cp1251  в  utf8 ", 13, &M::MenuItem19Click),
        Item("MenuItem29", "Остановить программу при закрытии", 12, &M::MenuItem29Click),
        Separator(),
        Item("MenuItem39", "Увеличить шрифт", 1, &M::Button2Click),
        Item("MenuItem40", "Уменьшить шрифт", 2, &M::Button3Click),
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

wxMenu* MainWindow::BuildMenu(const std::vector<MenuEntry>& entries, int imageList)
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
            if (entry.image >= 0)
                item->SetBitmap(IconBitmap(static_cast<IconList>(imageList), entry.image));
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
        if (entry.image >= 0 && entry.kind != K::Check)
            item->SetBitmap(IconBitmap(static_cast<IconList>(imageList), entry.image));
        menu->Append(item);
        AlwaysShowImage(item);
        if (entry.kind == K::Check)
            item->Check(entry.checked);
        if (entry.isDefault)
            defaults.push_back(item);
        menuItems_[entry.name] = item;
        const Handler handler = entry.handler;
        if (handler)
            Bind(
                wxEVT_MENU, [this, handler](wxCommandEvent&) { (this->*handler)(); }, item->GetId());
    }
    for (auto* item : defaults)
        ShowAsDefault(item);
    return stack.front();
}

void MainWindow::CreateMenus()
{
    auto* bar = new wxMenuBar;
    for (const auto& top : MainMenuTable()) {
        wxMenu* menu = BuildMenu(top.entries, static_cast<int>(IconList::Main));
        bar->Append(menu, MenuLabel(top.caption));
        if (std::string(top.name) == "MenuItem4") {
            Bind(wxEVT_MENU_OPEN, [this, menu](wxMenuEvent& event) {
                if (event.GetMenu() == menu)
                    MenuItem4Click();
                event.Skip();
            });
        }
    }
    SetMenuBar(bar);
    popupMenu_.reset(BuildMenu(PopupMenuTable(), static_cast<int>(IconList::Context)));
    // The popup menu's items fire on the editor, which forwards them to the window's bindings.
}

wxMenuItem* MainWindow::MenuItemNamed(const std::string& name) const
{
    const auto found = menuItems_.find(name);
    return found == menuItems_.end() ? nullptr : found->second;
}

} // namespace tolvik
