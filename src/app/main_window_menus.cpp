// The main menu and the editor's context menu: order, separators, submenus, check and default items, and the
// command of each item by its name in the command table, as tables walked by one builder.
#include "app/command_table.h"
#include "app/input_output_panel.h"
#include "app/main_window.h"
#include "shared_ui/icons.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <wx/image.h>
#include <wx/menu.h>

namespace tolvik {

// One row of a menu table: where a command stands, with this place's own caption when it differs from the
// command's, and the check and default marks of the place.
struct MenuEntry {
    enum class Kind { Item, Check, Separator, Submenu, EndSubmenu };
    Kind kind;
    const char* command = ""; // the CommandRow's id; a submenu has none
    const char* caption = nullptr; // nullptr: the command's caption
    Icon icon = Icon::None; // a submenu's icon; an item shows its command's
    bool checked = false;
    bool isDefault = false;
};

namespace {

using K = MenuEntry::Kind;

const char kCompileAndRunCaption[] = "Компилировать и запустить";

MenuEntry Item(const char* command, const char* caption = nullptr)
{
    return {K::Item, command, caption};
}
MenuEntry Check(const char* command, bool checked)
{
    return {K::Check, command, nullptr, Icon::None, checked};
}
MenuEntry Default(MenuEntry entry)
{
    entry.isDefault = true;
    return entry;
}
MenuEntry Separator()
{
    return {K::Separator};
}
MenuEntry Submenu(const char* caption, Icon icon)
{
    return {K::Submenu, "", caption, icon};
}
MenuEntry EndSubmenu()
{
    return {K::EndSubmenu};
}

struct TopMenu {
    const char* caption;
    std::vector<MenuEntry> entries;
};

std::vector<TopMenu> MainMenuTable()
{
    return {
        {"Файл",
            {
                Submenu("Создать", Icon::New),
                Item("apply-sum-template"),
                Item("apply-console-template"),
                Item("apply-window-template"),
                Item("apply-javafx-template"),
                Item("apply-input-output-template"),
                Item("apply-applet-template"),
                Item("open-project-templates"),
                EndSubmenu(),
                Item("open-project-templates"),
                Item("open"),
                Item("save"),
                Item("save-as"),
                Item("close-program"),
                Separator(),
                Item("hand-in"),
                Item("open-class-table"),
            }},
        {"Правка",
            {
                Item("undo"),
                Item("redo"),
                Item("cut"),
                Item("copy"),
                Item("paste"),
                Item("delete"),
                Item("select-all"),
            }},
        {"Вставить",
            {
                Item("insert-multi-line-comment"),
                Item("insert-import-scanner"),
                Item("insert-import-array-list"),
                Separator(),
                Item("insert-class-block"),
                Separator(),
                Item("insert-main-method"),
                Separator(),
                Item("insert-scanner-input"),
                Item("insert-print-line"),
                Separator(),
                Item("insert-if"),
                Item("insert-if-else"),
                Item("insert-if-else-if"),
                Item("insert-switch-case"),
                Separator(),
                Item("insert-for"),
                Item("insert-while"),
                Item("insert-do-while"),
                Separator(),
                Item("insert-new-array"),
                Item("insert-array-with-values"),
                Item("insert-three-dimensional-array"),
                Separator(),
                Item("insert-array-list-example"),
                Separator(),
                Item("insert-string-buffer-example"),
            }},
        {"Вид", {Default(Check(kMessageLineItem, true)), Check(kInputOutputItem, false)}},
        {"Классы", {Item("add-console-class")}},
        // "Cкрипт" and the "Cоздать ..." items begin with a Latin C.
        {"Cкрипт", {Item("compile-and-run")}},
        // The command pupils use most stands where they look for running too, under a name that says both.
        {"Запуск",
            {
                Item("compile-and-run", kCompileAndRunCaption),
                Item("run-class"),
                Item("run-jar"),
                Item("run-applet"),
                Separator(),
                Item("check-on-tests"),
                Separator(),
                Item("start-debugging"),
                Item("toggle-breakpoint"),
                Item("step-over"),
                Item("step-into"),
                Item("step-out"),
                Item("continue-debugging"),
                Item("stop-debugging"),
                Separator(),
                Item("next-error"),
                Item("previous-error"),
                Item("show-cause-fix"),
            }},
        {"Сборка",
            {
                Item("build-jar"),
                Item("add-to-jar"),
                Separator(),
                Item("create-manifest"),
                Item("create-launcher-settings"),
                Item("create-javafx-launcher-settings"),
                Item("copy-launcher"),
                Item("copy-javafx-launcher"),
                Separator(),
                Item("list-required-modules"),
                Item("open-runtime-window"),
                Item("create-runtime-launcher-settings"),
            }},
        {"Утилиты",
            {
                Item("export-html"),
                Item("convert-cp1251-to-utf8"),
                Item("enlarge-font"),
                Item("shrink-font"),
                Item("start-jshell"),
            }},
        {"Настройка",
            {
                Item("open-settings"),
                Default(Item("create-desktop-shortcut")),
                Item("open-keyword-editor"),
            }},
        {"О программе",
            {
                Item("open-cheat-sheet"),
                Separator(),
                Item("open-about"),
                Item("open-author"),
            }},
    };
}

std::vector<MenuEntry> ContextMenuTable()
{
    return {
        Item("cut"),
        Item("copy"),
        Item("paste"),
        Item("delete"),
        Item("select-all"),
        Separator(),
        Item("redo", "Повторить"),
        Item("undo"),
        Separator(),
        Item("compile-and-run", "Компилировать sh - скриптом"),
        Item("run-class", "Запуск java - class с (sh - скриптом) "),
        Separator(),
        Item("convert-cp1251-to-utf8"),
        Item("insert-stop-on-close-lines"),
        Separator(),
        Item("enlarge-font"),
        Item("shrink-font"),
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
    // Keys belong to the main menu; the context menu's items show none.
    const bool withKeys = place != IconPlace::ContextMenu;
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
                SetIconLater(item, entry.icon, place);
            menu->Append(item);
            AlwaysShowImage(item);
            stack.push_back(submenu);
            continue;
        }
        case K::Item:
        case K::Check:
            break;
        }
        const CommandRow& command = CommandNamed(entry.command);
        wxString label = MenuLabel(entry.caption ? entry.caption : command.caption);
        if (withKeys && command.key)
            label += wxString("\t") + command.key;
        auto* item = new wxMenuItem(menu, wxID_ANY, label, "", entry.kind == K::Check ? wxITEM_CHECK : wxITEM_NORMAL);
        if (command.icon != Icon::None && entry.kind != K::Check)
            SetIconLater(item, command.icon, place);
        menu->Append(item);
        AlwaysShowImage(item);
        if (entry.kind == K::Check)
            item->Check(entry.checked);
        if (entry.isDefault)
            defaults.push_back(item);
        menuItems_[command.id].push_back(item);
        Bind(
            wxEVT_MENU, [this, &command](wxCommandEvent&) { RunCommand([this, &command] { command.run(*this); }); },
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
    // Built after the main menu, so that a command's main menu item comes first in its list.
    contextMenu_.reset(BuildMenu(ContextMenuTable(), IconPlace::ContextMenu));
    // The popup menu's items fire on the editor, which forwards them to the window's bindings.

    // Looking the icons up in the desktop's theme and decoding them is a good part of the start, and no menu is
    // open at first paint: they come afterwards, and at once when a menu opens before they are all there.
    std::reverse(pendingMenuIcons_.begin(), pendingMenuIcons_.end());
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
        FillMenuIcons();
        event.Skip();
    });
}

void MainWindow::SetIconLater(wxMenuItem* item, Icon icon, IconPlace place)
{
    // The item needs a picture when it is made, or GTK makes it an item that can never show one.
    static std::map<IconPlace, wxBitmap> blanks;
    wxBitmap& blank = blanks[place];
    if (!blank.IsOk()) {
        const int pixels = IconPixels(place);
        wxImage image(pixels, pixels);
        image.InitAlpha();
        std::fill_n(image.GetAlpha(), pixels * pixels, 0);
        blank = wxBitmap(image);
    }
    item->SetBitmap(blank);
    pendingMenuIcons_.push_back({item, icon, place});
}

void MainWindow::FillMenuIcons(std::size_t count)
{
    for (; count > 0 && !pendingMenuIcons_.empty(); --count) {
        const PendingMenuIcon pending = pendingMenuIcons_.back();
        pendingMenuIcons_.pop_back();
        const wxBitmap bitmap = IconBitmap(pending.icon, pending.place);
        if (!bitmap.IsOk())
            continue;
        pending.item->SetBitmap(bitmap);
        // wx keeps the picture it was given first on an item already in a menu; GTK's own image is replaced.
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        if (GtkWidget* widget = pending.item->GetMenuItem(); widget && GTK_IS_IMAGE_MENU_ITEM(widget))
            gtk_image_menu_item_set_image(GTK_IMAGE_MENU_ITEM(widget), gtk_image_new_from_pixbuf(bitmap.GetPixbuf()));
        G_GNUC_END_IGNORE_DEPRECATIONS
    }
}

void MainWindow::FillMenuIconsInSteps()
{
    constexpr std::size_t kIconsPerStep = 4;
    FillMenuIcons(kIconsPerStep);
    if (!pendingMenuIcons_.empty())
        CallAfter([this] { FillMenuIconsInSteps(); });
}

wxWindow* MainWindow::ButtonNamed(const std::string& command) const
{
    for (const auto* buttons : {&buttons_, &InputOutput().Buttons()}) {
        const auto found = buttons->find(command);
        if (found != buttons->end())
            return found->second;
    }
    return nullptr;
}

wxMenuItem* MainWindow::MenuItemNamed(const std::string& command) const
{
    const auto items = MenuItemsOf(command);
    return items.empty() ? nullptr : items.front();
}

std::vector<wxMenuItem*> MainWindow::MenuItemsOf(const std::string& command) const
{
    const auto found = menuItems_.find(command);
    return found == menuItems_.end() ? std::vector<wxMenuItem*>{} : found->second;
}

} // namespace tolvik
