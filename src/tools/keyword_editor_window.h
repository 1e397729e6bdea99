// The keyword list editor: the active completion word list (KeywordFile in the class_key folder beside the
// executable), edited, searched, sorted and saved.
#pragma once

#include "shared_ui/secondary_window.h"
#include "tools/keyword_list.h"

#include <string>

class wxButton;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

namespace tolvik {

class Workbench;

class KeywordEditorWindow : public SecondaryWindow {
public:
    explicit KeywordEditorWindow(Workbench& workbench);

    // The word file as KeywordFile stands now.
    std::string WordFilePath() const;
    const KeywordList& Words() const { return words_; }

    // Handlers, named for what they do. A failure throws CommandError with its text.
    // On each opening: the list from the word file. A file that cannot be read leaves the list as it was; that is
    // reported once, not again on the activations that follow (coming back from the report is one) until the next
    // opening or a load that works.
    void LoadWordsOnOpening();
    // On each activation: the list from the word file again, which another program may have changed meanwhile;
    // a list with changes not yet saved is kept as it is.
    void ReloadWordsOnActivation();
    void AddWord(); // add the field's text
    void FindWord(); // search (SearchAsTyped does the same)
    void SearchAsTyped(); // the word field's text changed
    void DeleteSelectedWord();
    void KeepWordsSorted(); // sorted mode from now on
    // Save the items to the word file. An empty list is written over a file that holds words only when the user
    // says so: it may be empty only because the file could not be read when the window was opened.
    void SaveWords();
    void ReloadCompletionWordsAndClose(); // reload the completion words from the word file, close
    // Escape: "Выход", after asking whether to save words added or deleted since the last save (Отмена keeps the
    // window open). Unsaved changes would otherwise be gone at the next opening, which reads the file again.
    void CloseKeepingChanges();

    std::string KeywordDirName = "class_key";
    wxStaticText& ListCaption() { return *listCaption_; } // which list is open (KeywordListCaption)
    wxListBox& WordList() { return *wordList_; }
    wxTextCtrl& WordField() { return *wordField_; }
    wxButton& AddButton() { return *addButton_; } // "Добавить"
    wxButton& SearchButton() { return *searchButton_; } // "Поиск"
    wxButton& DeleteButton() { return *deleteButton_; } // "Удалить"
    wxButton& SortButton() { return *sortButton_; } // "Сортировка"
    wxButton& SaveButton() { return *saveButton_; } // "Сохранить"
    wxButton& ExitButton() { return *exitButton_; } // "Выход"

private:
    void CreateControls();
    void ShowItems();
    void LoadWords();

    wxStaticText* listCaption_ = nullptr;
    wxListBox* wordList_ = nullptr;
    wxTextCtrl* wordField_ = nullptr;
    wxButton* addButton_ = nullptr;
    wxButton* searchButton_ = nullptr;
    wxButton* deleteButton_ = nullptr;
    wxButton* sortButton_ = nullptr;
    wxButton* saveButton_ = nullptr;
    wxButton* exitButton_ = nullptr;

    Workbench& workbench_;
    KeywordList words_;
    bool loadFailureReported_ = false;
    bool unsavedChanges_ = false; // words added or deleted since the list was last loaded or saved
};

} // namespace tolvik
