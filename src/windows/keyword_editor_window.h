// The keyword list editor (Form4): the active completion word list (KeywordFile in the class_key folder beside
// the executable), edited, searched, sorted and saved.
#pragma once

#include "windows/keyword_list.h"
#include "windows/secondary_window.h"

#include <string>

class wxButton;
class wxListBox;
class wxTextCtrl;

namespace tolvik {

class MainWindow;

class KeywordEditorWindow : public SecondaryWindow {
public:
    explicit KeywordEditorWindow(MainWindow& mainWindow);

    // The word file as KeywordFile stands now.
    std::string WordFilePath() const;
    const KeywordList& Words() const { return words_; }

    // Handlers, by the names of the controls that fire them. A failure throws CommandError with its text.
    // Reloads the list from the word file. A file that cannot be read leaves the list as it was; that is reported
    // once, not again on the activations that follow (coming back from the report is one) until the window has
    // been closed or a load has worked.
    void FormActivate();
    void ShrinkFont(); // add the field's text
    void Button6Click(); // search (Edit1Change does the same)
    void Edit1Change();
    void Button4Click(); // delete the selected item
    void Button1Click(); // sorted mode from now on
    void EnlargeFont(); // save the items to the word file
    void Button5Click(); // reload the completion words from the word file, close

    std::string KeywordDirName = "class_key";
    wxListBox* ListBox1 = nullptr;
    wxTextCtrl* Edit1 = nullptr;
    wxButton* Button3 = nullptr; // "Добавить"
    wxButton* Button6 = nullptr; // "Поиск"
    wxButton* Button4 = nullptr; // "Удалить"
    wxButton* Button1 = nullptr; // "Сортировка"
    wxButton* Button2 = nullptr; // "Сохранить"
    wxButton* Button5 = nullptr; // "Выход"

private:
    void CreateControls();
    void ShowItems();

    MainWindow& mainWindow_;
    KeywordList words_;
    bool loadFailureReported_ = false;
};

} // namespace tolvik
