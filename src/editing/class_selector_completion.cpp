// Proposing combo box items while the user types.
#include "editing/class_selector_completion.h"

#include "editing/completion_matching.h"

#include <memory>
#include <wx/combobox.h>

namespace tolvik {
namespace {

void Propose(wxComboBox& box, const wxString& typed)
{
    // Typed on, or the caret moved, since the change: that change is not the latest any more.
    if (box.GetValue() != typed || box.GetInsertionPoint() != static_cast<long>(typed.length()))
        return;
    std::vector<std::string> items;
    items.reserve(box.GetCount());
    for (unsigned i = 0; i < box.GetCount(); ++i)
        items.push_back(box.GetString(i).utf8_string());
    const auto found = FirstItemStartingWithIgnoringCase(items, typed.utf8_string());
    if (!found)
        return;
    const wxString item = box.GetString(static_cast<unsigned>(*found));
    if (item.length() <= typed.length())
        return;
    box.ChangeValue(item);
    box.SetSelection(static_cast<long>(typed.length()), static_cast<long>(item.length()));
}

} // namespace

void InstallTypedTextCompletion(wxComboBox& box)
{
    // The text as the user last left it: only a change that makes it longer (typing, not deleting) proposes.
    auto previous = std::make_shared<wxString>(box.GetValue());
    box.Bind(wxEVT_TEXT, [&box, previous](wxCommandEvent& event) {
        event.Skip();
        const wxString text = box.GetValue();
        const bool longer = text.length() > previous->length();
        *previous = text;
        // GTK places the caret after the change is reported, so the proposal waits for that.
        if (longer)
            box.CallAfter([&box, text] { Propose(box, text); });
    });
}

} // namespace tolvik
