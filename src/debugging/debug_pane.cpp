// The debugging pane's layout.
#include "debugging/debug_pane.h"

#include "debugging/calls_list.h"
#include "debugging/variables_panel.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace tolvik {

DebugPane::DebugPane(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(kWidth, -1), 0, "debug-pane")
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Переменные")), 0, wxLEFT | wxTOP, 4);
    variables_ = new VariablesPanel(this);
    // Proportions 3 and 1: the variables get three quarters of the height left after the two
    // labels, the calls one quarter.
    sizer->Add(variables_, 3, wxEXPAND | wxALL, 2);
    sizer->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Вызовы")), 0, wxLEFT | wxTOP, 4);
    calls_ = new CallsList(this);
    sizer->Add(calls_, 1, wxEXPAND | wxALL, 2);
    SetSizer(sizer);
    // Keeps the sizer from narrowing the pane below kWidth; -1 leaves the height free.
    SetMinSize(wxSize(kWidth, -1));
}

} // namespace tolvik
