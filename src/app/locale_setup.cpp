// The desktop's language for the toolkit's own texts.
#include "app/locale_setup.h"

#include "shared_ui/start_work.h"

#include <wx/translation.h>
#include <wx/uilocale.h>

namespace tolvik {

void UseDesktopLocale()
{
    // A locale named in the environment but not generated on the machine is no reason to stop: GTK then keeps
    // its English texts, which is all that can be shown anyway.
    wxUILocale::UseDefault();
    // wx's own texts (the OK of its message boxes, the labels of stock buttons) come from its catalog, "wxstd-3.2"
    // in Debian's wx3.2-i18n, in the language of the environment. Without the package they stay English.
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations); // owned by wx from here on
    // Finding and reading the catalog takes longer than anything the first paint shows needs it: it comes after.
    PutOffUntilFirstPaint([translations] {
        if (wxTranslations::Get() == translations)
            translations->AddStdCatalog();
    });
}

} // namespace tolvik
