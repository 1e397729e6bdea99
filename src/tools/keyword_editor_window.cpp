// The keyword list editor: the active completion word list.
#include "tools/keyword_editor_window.h"

#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/safe_save.h"
#include "foundation/text_lines.h"
#include "foundation/ui_services.h"
#include "settings/app_state.h"
#include "settings/config_places.h"
#include "shared_ui/ui_text.h"
#include "shared_ui/workbench.h"

#include <filesystem>
#include <system_error>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tolvik {

KeywordEditorWindow::KeywordEditorWindow(Workbench& workbench)
    : SecondaryWindow(workbench.Frame(), "keyword-editor-window", "Список ключевых слов", wxSize(681, 564),
        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
    , workbench_(workbench)
{
    CreateControls();
    CallOnOpening([this] { LoadWordsOnOpening(); });
    CallOnActivation([this] { ReloadWordsOnActivation(); });
    CloseOnEscape([this] { CloseKeepingChanges(); });
    // The title bar's close button asks about unsaved words as "Выход" and Escape do: the next opening reloads the
    // file, so words closed away without a question were lost.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (unsavedChanges_ && event.CanVeto()) {
            event.Veto();
            CallAfter([this] { CloseKeepingChanges(); });
            return;
        }
        event.Skip();
    });
}

void KeywordEditorWindow::CreateControls()
{
    SetFont(wxFont(wxFontInfo(wxSize(0, 15)).FaceName("Tahoma")));
    auto* splitter = new wxSplitterWindow(
        this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3DSASH, "list-buttons-splitter");
    auto* left = new wxPanel(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "word-list-panel");
    auto* right = new wxPanel(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "button-panel");
    // Which list is open: the class selector decides it in the main window, out of sight from here.
    listCaption_ = new wxStaticText(left, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, "list-caption");
    wordList_ = new wxListBox(
        left, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE, wxDefaultValidator, "word-list");
    auto* leftSizer = new wxBoxSizer(wxVERTICAL);
    leftSizer->Add(listCaption_, 0, wxEXPAND | wxALL, 8);
    leftSizer->Add(wordList_, 1, wxEXPAND);
    left->SetSizer(leftSizer);

    wordField_
        = new wxTextCtrl(right, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "word-field");
    wordField_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { SearchAsTyped(); });
    auto* rightSizer = new wxBoxSizer(wxVERTICAL);
    rightSizer->Add(wordField_, 0, wxEXPAND | wxALL, 8);
    const struct {
        wxButton** button;
        const char* name;
        const char* caption;
        void (KeywordEditorWindow::*handler)();
    } buttons[] = {
        {&addButton_, "add-button", "Добавить", &KeywordEditorWindow::AddWord},
        {&searchButton_, "search-button", "Поиск", &KeywordEditorWindow::FindWord},
        {&deleteButton_, "delete-button", "Удалить", &KeywordEditorWindow::DeleteSelectedWord},
        {&sortButton_, "sort-button", "Сортировка", &KeywordEditorWindow::KeepWordsSorted},
        {&saveButton_, "save-button", "Сохранить", &KeywordEditorWindow::SaveWords},
        {&exitButton_, "exit-button", "Выход", &KeywordEditorWindow::CloseKeepingChanges},
    };
    for (const auto& entry : buttons) {
        *entry.button = new wxButton(right, wxID_ANY, UiText(entry.caption), wxDefaultPosition, wxDefaultSize, 0,
            wxDefaultValidator, entry.name);
        const auto handler = entry.handler;
        (*entry.button)->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); });
        rightSizer->Add(*entry.button, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    }
    right->SetSizer(rightSizer);

    splitter->SetMinimumPaneSize(20);
    splitter->SplitVertically(left, right, 467);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(splitter, 1, wxEXPAND);
    SetSizer(sizer);
    SetClientSize(681, 564);
}

std::string KeywordEditorWindow::WordFilePath() const
{
    const AppState& state = workbench_.State();
    // The user's own copy of the list when the program folder is shared and read-only, else the program's list.
    return ConfigFileToRead(state, KeywordDirName + state.PathDelim + state.KeywordFile);
}

void KeywordEditorWindow::ShowItems()
{
    wxArrayString items;
    items.reserve(words_.Items().size());
    for (const auto& item : words_.Items())
        items.push_back(UiText(item));
    wordList_->Set(items);
}

void KeywordEditorWindow::LoadWordsOnOpening()
{
    // A new opening reports a failed load again.
    loadFailureReported_ = false;
    LoadWords();
}

void KeywordEditorWindow::ReloadWordsOnActivation()
{
    if (!unsavedChanges_)
        LoadWords();
}

void KeywordEditorWindow::LoadWords()
{
    KeywordDirName = "class_key";
    listCaption_->SetLabel(UiText(KeywordListCaption(workbench_.State().KeywordFile)));
    std::string bytes;
    try {
        bytes = ReadFileBytes(WordFilePath());
    } catch (const CommandError&) {
        // Reporting on every activation would never end: the report itself takes the activation away.
        if (loadFailureReported_)
            return;
        loadFailureReported_ = true;
        throw;
    }
    loadFailureReported_ = false;
    words_.Load(SplitLines(bytes));
    unsavedChanges_ = false;
    ShowItems();
}

void KeywordEditorWindow::AddWord()
{
    const std::string item = TextOf(wordField_->GetValue());
    const std::size_t index = words_.Add(item);
    wordList_->Insert(UiText(item), static_cast<unsigned>(index));
    unsavedChanges_ = true;
}

void KeywordEditorWindow::FindWord()
{
    const auto found = words_.Find(TextOf(wordField_->GetValue()));
    wordList_->SetSelection(found ? static_cast<int>(*found) : wxNOT_FOUND);
}

void KeywordEditorWindow::SearchAsTyped()
{
    FindWord();
}

void KeywordEditorWindow::DeleteSelectedWord()
{
    const int selected = wordList_->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    words_.Remove(static_cast<std::size_t>(selected));
    wordList_->Delete(static_cast<unsigned>(selected));
    unsavedChanges_ = true;
}

void KeywordEditorWindow::KeepWordsSorted()
{
    words_.KeepSorted();
    ShowItems();
}

void KeywordEditorWindow::SaveWords()
{
    const std::string path = WordFilePath();
    std::error_code sizeUnknown;
    const auto fileSize = std::filesystem::file_size(path, sizeUnknown);
    if (words_.Items().empty() && !sizeUnknown && fileSize > 0) {
        const std::string name = workbench_.State().KeywordFile;
        if (!workbench_.Ui().Confirm("В списке нет ни одного слова, а в файле «" + name
                    + "» слова есть. Сохранить пустой список и стереть все слова из файла?\n\n«Да» — стереть слова из "
                      "файла, «Нет» — ничего не сохранять, файл останется как был.",
                SafeAnswer::No))
            return;
    }
    // A pupil's edit of a list from a read-only program folder becomes that pupil's own copy; the teacher's list
    // stays the default for everybody else.
    const AppState& state = workbench_.State();
    WriteFileSafely(
        ConfigFileToWrite(state, KeywordDirName + state.PathDelim + state.KeywordFile), JoinLines(words_.Items()));
    unsavedChanges_ = false;
}

void KeywordEditorWindow::CloseKeepingChanges()
{
    if (unsavedChanges_) {
        switch (workbench_.Ui().AskSaveChanges(workbench_.State().KeywordFile)) {
        case SaveAnswer::Cancel:
            return;
        case SaveAnswer::Save:
            SaveWords();
            // Saving an emptied list may be refused by the pupil: the window stays open then.
            if (unsavedChanges_)
                return;
            break;
        case SaveAnswer::Discard:
            // The next opening reads the file again.
            unsavedChanges_ = false;
            break;
        }
    }
    ReloadCompletionWordsAndClose();
}

void KeywordEditorWindow::ReloadCompletionWordsAndClose()
{
    // Saved changes reach the completion pop-up, unsaved ones do not.
    workbench_.SetCompletionWords(SplitLines(ReadFileBytes(WordFilePath())));
    Close();
}

} // namespace tolvik
