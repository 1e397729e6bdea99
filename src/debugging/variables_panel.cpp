// The variables' tree model and its control.
#include "debugging/variables_panel.h"

namespace tolvik {

// The rows of one stop as a tree: an item is its row's index + 1 (0 is the invisible root).
class VariablesModel : public wxDataViewModel {
public:
    void Set(std::vector<ShownRow> rows)
    {
        rows_ = std::move(rows);
        // Cleared tells the control that everything changed, so it rebuilds all items from the new
        // rows; items from the old rows must not be used afterwards.
        Cleared();
    }
    const std::vector<ShownRow>& Rows() const { return rows_; }

    unsigned int GetColumnCount() const override { return 1; }
    wxString GetColumnType(unsigned int) const override { return "string"; }
    void GetValue(wxVariant& value, const wxDataViewItem& item, unsigned int) const override
    {
        const ShownRow* row = RowOf(item);
        value = row ? wxString::FromUTF8(row->text) : wxString();
    }
    bool SetValue(const wxVariant&, const wxDataViewItem&, unsigned int) override { return false; }
    bool GetAttr(const wxDataViewItem& item, unsigned int, wxDataViewItemAttr& attr) const override
    {
        const ShownRow* row = RowOf(item);
        // Only changed rows get an attribute, bold and dark blue; returning false leaves a row in
        // the default look.
        if (!row || !row->changed)
            return false;
        attr.SetBold(true);
        attr.SetColour(wxColour(0, 0, 192));
        return true;
    }
    wxDataViewItem GetParent(const wxDataViewItem& item) const override
    {
        const ShownRow* row = RowOf(item);
        if (!row || row->parent == 0)
            return wxDataViewItem();
        // The parent is found by a linear search on id, so each call costs time in proportion to
        // the number of rows; with duplicate ids, the first row wins.
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].id == row->parent)
                return ItemOf(i);
        }
        return wxDataViewItem();
    }
    bool IsContainer(const wxDataViewItem& item) const override
    {
        // An invalid item stands for the invisible root, which is always a container.
        if (!item.IsOk())
            return true;
        const ShownRow* row = RowOf(item);
        for (const ShownRow& other : rows_) {
            if (row && other.parent == row->id)
                return true;
        }
        return false;
    }
    unsigned int GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const override
    {
        const ShownRow* row = RowOf(item);
        // For the root, `parent` is 0, so its children are exactly the top rows.
        const int parent = row ? row->id : 0;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].parent == parent)
                children.Add(ItemOf(i));
        }
        return static_cast<unsigned int>(children.size());
    }

private:
    // The ID is the index + 1 because a null ID means the invisible root: row 0 is item 1, row 5
    // is item 6.
    static wxDataViewItem ItemOf(std::size_t index) { return wxDataViewItem(reinterpret_cast<void*>(index + 1)); }
    const ShownRow* RowOf(const wxDataViewItem& item) const
    {
        const auto index = reinterpret_cast<std::size_t>(item.GetID());
        // An ID outside 1..size gives nullptr, so an item left over from earlier rows reads as
        // empty instead of out of bounds.
        return index >= 1 && index <= rows_.size() ? &rows_[index - 1] : nullptr;
    }

    std::vector<ShownRow> rows_;
};

VariablesPanel::VariablesPanel(wxWindow* parent)
    : wxDataViewCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxDV_SINGLE | wxDV_NO_HEADER,
        wxDefaultValidator, "variables")
    , model_(new VariablesModel)
{
    AssociateModel(model_);
    // AssociateModel takes its own reference; dropping the one from new leaves the control as the
    // owner, and model_ stays valid for the control's life.
    model_->DecRef();
    // The cells are inert, which matches SetValue refusing every edit.
    AppendTextColumn(wxString::FromUTF8("Переменные"), 0, wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE);
}

void VariablesPanel::ShowRows(std::vector<ShownRow> rows)
{
    model_->Set(std::move(rows));
}

std::vector<std::string> VariablesPanel::RowTexts() const
{
    std::vector<std::string> texts;
    // The rows come in model order, which is the helper's order, not the order the tree's items
    // are drawn in.
    for (const ShownRow& row : model_->Rows())
        texts.push_back(row.text);
    return texts;
}

bool VariablesPanel::IsMarkedChanged(const std::string& text) const
{
    for (const ShownRow& row : model_->Rows()) {
        // The first row with exactly this text decides, so when two rows show the same text, the
        // later one's mark is never read.
        if (row.text == text)
            return row.changed;
    }
    return false;
}

} // namespace tolvik
