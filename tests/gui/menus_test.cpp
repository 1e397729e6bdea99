// The main menu, the context menu and the toolbar: captions, order, separators, check and default items, icons,
// and the command each control fires.
#include "gui/gui_fixture.h"

#include <gtk/gtk.h>
#include <wx/bmpbuttn.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

// True when `item` shows a picture with something in it, in wx and in the GTK menu item on the screen (the blank an
// item holds until its icon comes does not count).
bool ShowsIcon(wxMenuItem* item)
{
    if (!item->GetBitmap().IsOk())
        return false;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkWidget* widget = item->GetMenuItem();
    GtkWidget* image = widget && GTK_IS_IMAGE_MENU_ITEM(widget)
        ? gtk_image_menu_item_get_image(GTK_IMAGE_MENU_ITEM(widget))
        : nullptr;
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (!image || !GTK_IS_IMAGE(image) || gtk_image_get_storage_type(GTK_IMAGE(image)) != GTK_IMAGE_PIXBUF)
        return false;
    GdkPixbuf* pixbuf = gtk_image_get_pixbuf(GTK_IMAGE(image));
    if (!gdk_pixbuf_get_has_alpha(pixbuf))
        return true;
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < gdk_pixbuf_get_height(pixbuf); ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[y * stride + x * 4 + 3] > 0)
                return true;
    return false;
}

// One menu as text: captions joined by "|", "-" for a separator, "[x]"/"[ ]" before check items, "*" after
// items with an icon, ">" before a submenu's items and "<" after them.
std::string Describe(wxMenu* menu)
{
    std::string text;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (!text.empty())
            text += "|";
        if (item->IsSeparator()) {
            text += "-";
            continue;
        }
        if (item->IsCheckable())
            text += item->IsChecked() ? "[x]" : "[ ]";
        text += item->GetItemLabelText().utf8_string();
        if (ShowsIcon(item))
            text += "*";
        if (item->GetSubMenu())
            text += ">" + Describe(item->GetSubMenu()) + "<";
    }
    return text;
}

TEST_F(MainWindowTest, MainMenuAsListed)
{
    Start();
    const std::pair<const char*, const char*> menus[] = {
        {"Файл",
            "Создать*>Шаблон (Сумма двух целых чисел)*|Шаблон консольного приложения*|Шаблон оконного приложения*|"
            "Шаблон приложения FX*|Шаблон приложения input/output*|Шаблон приложения Applet*|Шаблоны проектов*<|"
            "Шаблоны проектов*|Открыть*|Сохранить*|Сохранить как*|Закрыть*|-|Сдать работу|Работы класса"},
        {"Правка", "Отменить*|Вернуть*|Вырезать*|Копировать*|Вставить*|Удалить*|Выделить все*"},
        {"Вставить",
            "(/* ... */) Многострочный комментарий*|import java.util.Scanner;*|import java.util.ArrayList;*|-|"
            "class{}*|-|main()*|-|Scanner s = new Scanner(System.in);*|System.out.println(\"*|-|if*|if/else*|"
            "if/elseif*|switch/case*|-|for*|while*|do...while*|-|int[] nums2 = new int[5];*|"
            "int[] nums = new int[] { 1, 2, 3, 5 };*|int[][][] nums3 = new int[2][3][4];*|-|"
            "ArrayList<String> people = new ArrayList...*|-|StringBuffer strBuffer = new StringBuffer...*"},
        {"Вид", "[x]Окно вывода|[ ]Input Output"},
        {"Классы", "Добавить класс Консоль в проект"},
        {"Cкрипт", "Компилировать с помощью скриптового файла*"},
        {"Запуск",
            "Компилировать и запустить*|Запуск java - class - а (sh - скриптом) *|Запуск jar файла*|Запуск java "
            "Applet-а (только для java8)*|-|"
            "Проверить на тестах*|-|Отладка*|Точка остановки*|Шаг|Шаг внутрь|Шаг наружу|Продолжить|Остановить "
            "отладку|-|"
            "Следующая ошибка компиляции|Предыдущая ошибка компиляции|Показать исправление"},
        {"Сборка",
            "Собрать jar файл*|Добавить в jar архив*|-|Создать Манифест*|"
            "Cоздать файл настроек (init.ini) для запуска*|Cоздать файл настроек (init.ini) для запуска javafx*|"
            "Скопировать файл (Запуск) в папку с программой*|Скопировать файл (Запускfx) в папку с программой*|-|"
            "Узнать необходимые модули (jdeps)*|Создать runtime*|"
            "Cоздать файл настроек (init.ini) для запуска используя runtime*"},
        {"Утилиты", "Экспорт в html*|Преобразовать cp1251  в  utf8 *|Увеличить шрифт*|Уменьшить шрифт*|JSHELL*"},
        {"Настройка", "Параметры*|Создать ярлык для запуска*|Список ключевых слов*"},
        {"О программе", "Шпаргалка по базовой Java-технологии*|-|О программе Tolvik*|Автор*"},
    };
    wxMenuBar* bar = window->GetMenuBar();
    window->FillMenuIcons(); // as opening a menu does
    ASSERT_EQ(bar->GetMenuCount(), std::size(menus));
    for (size_t i = 0; i < std::size(menus); ++i) {
        EXPECT_EQ(bar->GetMenuLabelText(i).utf8_string(), menus[i].first);
        EXPECT_EQ(Describe(bar->GetMenu(i)), menus[i].second);
    }
    // "Cкрипт" and the "Cоздать" items start with a Latin C.
    EXPECT_EQ(bar->GetMenuLabelText(5).utf8_string().substr(0, 1), "C");

    // Shortcuts: number pad plus enlarges, minus shrinks; Ctrl+O opens, Ctrl+S saves; F5 compiles and runs; F8 and
    // Shift+F8 go to the next and previous compile error, Ctrl+Shift+F8 shows the found cause's fix; F9 checks the
    // program on its tests; F6, Ctrl+F8, F7, Shift+F7, Ctrl+Shift+F7, Shift+F6 and Ctrl+F2 debug; no other item has
    // one.
    const std::tuple<const char*, int, int> keys[] = {{"enlarge-font", WXK_NUMPAD_ADD, wxACCEL_CTRL},
        {"shrink-font", WXK_NUMPAD_SUBTRACT, wxACCEL_CTRL}, {"open", 'O', wxACCEL_CTRL}, {"save", 'S', wxACCEL_CTRL},
        {"compile-and-run", WXK_F5, wxACCEL_NORMAL}, {"next-error", WXK_F8, wxACCEL_NORMAL},
        {"previous-error", WXK_F8, wxACCEL_SHIFT}, {"show-cause-fix", WXK_F8, wxACCEL_CTRL | wxACCEL_SHIFT},
        {"check-on-tests", WXK_F9, wxACCEL_NORMAL}, {"start-debugging", WXK_F6, wxACCEL_NORMAL},
        {"toggle-breakpoint", WXK_F8, wxACCEL_CTRL}, {"step-over", WXK_F7, wxACCEL_NORMAL},
        {"step-into", WXK_F7, wxACCEL_SHIFT}, {"step-out", WXK_F7, wxACCEL_CTRL | wxACCEL_SHIFT},
        {"continue-debugging", WXK_F6, wxACCEL_SHIFT}, {"stop-debugging", WXK_F2, wxACCEL_CTRL}};
    for (const auto& [item, key, flags] : keys) {
        SCOPED_TRACE(item);
        ASSERT_NE(window->MenuItemNamed(item)->GetAccel(), nullptr);
        EXPECT_EQ(window->MenuItemNamed(item)->GetAccel()->GetKeyCode(), key);
        EXPECT_EQ(window->MenuItemNamed(item)->GetAccel()->GetFlags(), flags);
    }
    // Compile and run shows its key in "Запуск" as well as in "Cкрипт".
    const auto compileAndRun = window->MenuItemsOf("compile-and-run");
    ASSERT_EQ(compileAndRun.size(), 3u); // "Cкрипт", "Запуск", the context menu
    ASSERT_NE(compileAndRun[1]->GetAccel(), nullptr);
    EXPECT_EQ(compileAndRun[1]->GetAccel()->GetKeyCode(), WXK_F5);
    EXPECT_EQ(window->MenuItemNamed("save-as")->GetAccel(), nullptr);
    EXPECT_EQ(window->MenuItemNamed("close-program")->GetAccel(), nullptr);
}

TEST_F(MainWindowTest, ContextMenuAsListed)
{
    Start();
    window->FillMenuIcons(); // as opening the menu does
    EXPECT_EQ(Describe(window->ContextMenu()),
        "Вырезать*|Копировать*|Вставить*|Удалить*|Выделить все*|-|Повторить*|Отменить*|-|"
        "Компилировать sh - скриптом*|Запуск java - class с (sh - скриптом) *|-|Преобразовать cp1251  в  utf8 *|"
        "Остановить программу при закрытии*|-|Увеличить шрифт*|Уменьшить шрифт*");
    // The font commands share their rows with the main menu, but only the main menu shows keys.
    for (wxMenuItem* item : window->ContextMenu()->GetMenuItems())
        EXPECT_EQ(item->GetAccel(), nullptr) << item->GetItemLabelText();
}

// The menus' icons are not made before the first paint, but they come by themselves once the window is on the
// screen, without a menu being opened.
TEST_F(MainWindowTest, MenuIconsComeOnceTheWindowIsShown)
{
    Start();
    const auto everyIconShown = [&] {
        for (const char* command : {"new-document", "export-html", "open-about", "cut"})
            for (wxMenuItem* item : window->MenuItemsOf(command))
                if (!ShowsIcon(item))
                    return false;
        return true;
    };
    EXPECT_FALSE(everyIconShown());
    window->Show();
    EXPECT_TRUE(WaitFor(everyIconShown));
}

TEST_F(MainWindowTest, ToolbarButtonsAndTooltips)
{
    Start();
    const std::pair<const char*, const char*> buttons[] = {
        {"new-document", "Создать"},
        {"open", "Открыть (Ctrl+O)"},
        {"save", "Сохранить (Ctrl+S)"},
        {"save-as", "Сохранить как"},
        {"open-settings", "Параметры"},
        {"compile-and-run", "Компилировать и запустить sh - скриптом (F5)"},
        {"run-class", "Запуск java - class с (sh - скриптом) "},
        {"build-jar", "Собрать jar файл"},
        {"add-to-jar", "Добавить в jar файл"},
        {"create-manifest", "Создать Манифест"},
        {"check-on-tests", "Проверить на тестах (F9)"},
        {"start-debugging", "Отладка (F6)"},
        {"toggle-breakpoint", "Точка остановки (Ctrl+F8)"},
    };
    int left = 0;
    for (const auto& [name, tooltip] : buttons) {
        wxWindow* button = window->ButtonNamed(name);
        EXPECT_EQ(button->GetToolTipText().utf8_string(), tooltip);
        EXPECT_GT(button->GetPosition().x, left);
        left = button->GetPosition().x;
        EXPECT_TRUE(static_cast<wxBitmapButton*>(button)->GetBitmap().IsOk()) << name;
    }
    EXPECT_EQ(window->ClassPlusButton().GetLabel(), "class+");
}

TEST_F(MainWindowTest, WindowCommandsOpenTheirWindows)
{
    Start();
    const std::pair<const char*, const char*> items[] = {
        {"open-settings", "settings-window"},
        {"add-to-jar", "jar-plus-window"},
        {"open-keyword-editor", "keyword-editor-window"},
        {"open-project-templates", "project-templates-window"},
        {"open-runtime-window", "runtime-window"},
        {"open-about", "about-window"},
        {"open-author", "author-window"},
    };
    window->AttachSecondaryWindows(CreateSecondaryWindows(*window));
    // The project templates are in the "Создать" submenu and in the "Файл" menu itself.
    EXPECT_EQ(window->MenuItemsOf("open-project-templates").size(), 2u);
    for (const auto& [command, form] : items) {
        const auto menuItems = window->MenuItemsOf(command);
        ASSERT_FALSE(menuItems.empty()) << command;
        for (wxMenuItem* item : menuItems) {
            openedWindows.clear();
            Click(item);
            EXPECT_EQ(openedWindows, std::vector<std::string>{form}) << command;
        }
    }
    openedWindows.clear();
    wxCommandEvent click(wxEVT_BUTTON);
    window->ButtonNamed("add-to-jar")->GetEventHandler()->ProcessEvent(click);
    window->ButtonNamed("open-settings")->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(openedWindows, (std::vector<std::string>{"jar-plus-window", "settings-window"}));
}

TEST_F(MainWindowTest, ViewTogglesShowAndHideThePanels)
{
    Start();
    window->Show();
    window->MessageLine().SetValue("kept");
    EXPECT_TRUE(window->MessageSplitter().IsSplit());
    EXPECT_FALSE(window->EditorSplitter().IsSplit());

    Click("show-message-line");
    EXPECT_FALSE(window->MenuItemNamed("show-message-line")->IsChecked());
    EXPECT_FALSE(window->MessageSplitter().IsSplit());
    Click("show-message-line");
    EXPECT_TRUE(window->MessageSplitter().IsSplit());
    EXPECT_EQ(window->MessageLine().GetValue(), "kept");

    Click("show-input-output");
    EXPECT_TRUE(window->EditorSplitter().IsSplit());
    EXPECT_TRUE(window->InputOutput().IsShown());
    Click("show-input-output");
    EXPECT_FALSE(window->EditorSplitter().IsSplit());
}

TEST_F(MainWindowTest, FailedCommandIsReportedAndTheProgramGoesOn)
{
    Start();
    ui.openAnswers = {workDir / "does-not-exist.java"};
    Click("open");
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("does-not-exist.java"), std::string::npos);
    EXPECT_EQ(Caption(), "Без имени");

    // The window still works.
    Editor().SetText("x");
    Click("select-all");
    EXPECT_EQ(Editor().GetSelectedText(), "x");
}

} // namespace
} // namespace tolvik::testing
