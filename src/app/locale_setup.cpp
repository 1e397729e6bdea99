// The desktop's language for the toolkit's own texts.
#include "app/locale_setup.h"

#include <wx/uilocale.h>

namespace tolvik {

void UseDesktopLocale()
{
    // A locale named in the environment but not generated on the machine is no reason to stop: GTK then keeps
    // its English texts, which is all that can be shown anyway.
    wxUILocale::UseDefault();
}

} // namespace tolvik
