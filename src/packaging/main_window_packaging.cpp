// The packaging commands bound to the main window.
#include "packaging/main_window_packaging.h"

#include "app/main_window.h"
#include "editing/source_editor.h"

#include <wx/textctrl.h>

namespace tolvik {

MainWindowPackaging::MainWindowPackaging(MainWindow& form1)
    : form1_(form1)
    , packager_(form1.State(), *this, form1.Docs(),
          {form1.ProcessUTF8_1, form1.ProcessUTF8_2, form1.ProcessUTF8_3, form1.ProcessUTF8_4}, form1.Ui())
{
}

std::string MainWindowPackaging::Text() const
{
    return form1_.SynEdit1->Bytes();
}

LineBuffer& MainWindowPackaging::SourceLines()
{
    return form1_.SynEdit1->Lines();
}

void MainWindowPackaging::SetMessageLine(const std::string& text)
{
    form1_.Memo1->SetValue(wxString::FromUTF8(text));
}

void MainWindowPackaging::KeepRepainting()
{
    form1_.KeepRepainting();
}

} // namespace tolvik
