// "Переменные": the variables of the chosen call as a tree a screen reader can read (wxDataViewCtrl), one row per
// variable with exactly the text shown ("a = {4, 5, 6}"), its items and fields as rows under it, the values the
// last step changed in bold and colour.
#pragma once

#include "debugging/value_texts.h"

#include <vector>
#include <wx/dataview.h>

namespace tolvik {

class VariablesModel;

class VariablesPanel : public wxDataViewCtrl {
public:
    explicit VariablesPanel(wxWindow* parent);

    void ShowRows(std::vector<ShownRow> rows);
    // The rows' texts in order (top rows, each followed by the rows under it), for the tests and the pane.
    std::vector<std::string> RowTexts() const;
    // Whether the row whose text is `text` is marked changed.
    bool IsMarkedChanged(const std::string& text) const;

private:
    VariablesModel* model_;
};

} // namespace tolvik
