// "Вызовы": the chain of method calls at a stop, innermost first ("Main.square, строка 6"), as a list a screen
// reader can read (wxDataViewCtrl). Choosing a call shows its line and its variables.
#pragma once

#include <functional>
#include <string>
#include <vector>
#include <wx/dataview.h>

namespace tolvik {

class CallsList : public wxDataViewListCtrl {
public:
    explicit CallsList(wxWindow* parent);

    // Shows `calls` with the first chosen.
    void ShowCalls(const std::vector<std::string>& calls);
    std::vector<std::string> CallTexts() const;
    // Called with the chosen call's index when the pupil chooses one.
    std::function<void(std::size_t)> onChoose;
};

} // namespace tolvik
