// The language of the toolkit's own texts.
#include "app/locale_setup.h"

#include "shared_ui/start_work.h"

#include <cstdlib>
#include <cstring>
#include <wx/intl.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

namespace tolvik {
namespace {

bool NamesNoLanguage(const char* value)
{
    return std::strcmp(value, "C") == 0 || std::strcmp(value, "POSIX") == 0 || std::strncmp(value, "C.", 2) == 0;
}

} // namespace

const char* ProgramLocaleFor(const char* lcAll, const char* lcMessages, const char* lang)
{
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value && *value)
            return NamesNoLanguage(value) ? "ru_RU.UTF-8" : nullptr;
    }
    return "ru_RU.UTF-8";
}

void UseDesktopLocale()
{
    // Set for this process only (setlocale), never exported: a pupil's program started from here reads numbers
    // as the session's locale says, as it does when started from a terminal.
    const char* own = ProgramLocaleFor(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    const bool russian = own && wxUILocale::UseLocaleName(own);
    // A locale named in the environment but not generated on the machine is no reason to stop: GTK then keeps
    // its English texts, which is all that can be shown anyway.
    if (!russian)
        wxUILocale::UseDefault();
    // wx's own texts (the OK of its message boxes, the labels of stock buttons) come from its catalog, "wxstd-3.2"
    // in Debian's wx3.2-i18n, in the language of the environment. Without the package they stay English.
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations); // owned by wx from here on
    if (russian)
        translations->SetLanguage(wxLANGUAGE_RUSSIAN);
    // Finding and reading the catalog takes longer than anything the first paint shows needs it: it comes after.
    PutOffUntilFirstPaint([translations] {
        if (wxTranslations::Get() == translations)
            translations->AddStdCatalog();
    });
}

} // namespace tolvik
