// The calls list.
#include "debugging/calls_list.h"

namespace tolvik {

CallsList::CallsList(wxWindow* parent)
    : wxDataViewListCtrl(
        parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxDV_SINGLE | wxDV_NO_HEADER, wxDefaultValidator)
{
    SetName("calls");
    AppendTextColumn(wxString::FromUTF8("Вызовы"), wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE);
    Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, [this](wxDataViewEvent&) {
        const int row = GetSelectedRow();
        // A cleared selection gives wxNOT_FOUND and is ignored; without onChoose set, a choice
        // goes nowhere.
        if (row != wxNOT_FOUND && onChoose)
            onChoose(static_cast<std::size_t>(row));
    });
}

void CallsList::ShowCalls(const std::vector<std::string>& calls)
{
    // Old rows go first, so row i holds calls[i]: the index onChoose receives is an index into the
    // vector last shown.
    DeleteAllItems();
    for (const auto& call : calls) {
        wxVector<wxVariant> values;
        values.push_back(wxVariant(wxString::FromUTF8(call)));
        AppendItem(values);
    }
    // An empty chain leaves no row selected.
    if (!calls.empty())
        SelectRow(0);
}

std::vector<std::string> CallsList::CallTexts() const
{
    std::vector<std::string> texts;
    // Reads column 0 of each row back as UTF-8, the texts ShowCalls was given.
    for (int row = 0; row < GetItemCount(); ++row)
        texts.push_back(GetTextValue(static_cast<unsigned>(row), 0).utf8_string());
    return texts;
}

} // namespace tolvik
