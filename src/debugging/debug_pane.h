// The pane beside the editor while debugging: "Переменные" above "Вызовы".
#pragma once

#include <wx/panel.h>

namespace tolvik {

class VariablesPanel;
class CallsList;

class DebugPane : public wxPanel {
public:
    static constexpr int kWidth = 340;
    explicit DebugPane(wxWindow* parent);

    VariablesPanel& Variables() { return *variables_; }
    CallsList& Calls() { return *calls_; }

private:
    VariablesPanel* variables_;
    CallsList* calls_;
};

} // namespace tolvik
