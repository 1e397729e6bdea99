// Icon bitmaps from the icon theme, with wx's built-in art as fallback.
#include "resources/icons.h"

#include <map>
#include <utility>
#include <wx/artprov.h>

namespace tolvik {

// One bitmap per icon and place is kept for the process's life, so each pair reaches the theme and
// the built-in art only once.
wxBitmap IconBitmap(Icon icon, IconPlace place)
{
    static std::map<std::pair<Icon, IconPlace>, wxBitmap> cache;
    const auto key = std::make_pair(icon, place);
    if (const auto found = cache.find(key); found != cache.end())
        return found->second;

    const IconName name = LookUpIcon(icon);
    // Panel buttons get 24 x 24 and every other place 20 x 20; only the context menu asks as a
    // menu client.
    const wxSize size = place == IconPlace::PanelButton ? wxSize(24, 24) : wxSize(20, 20);
    const wxArtClient client = place == IconPlace::ContextMenu ? wxART_MENU : wxART_TOOLBAR;
    wxBitmap bitmap;
    if (!name.themeName.empty()) {
        bitmap = wxArtProvider::GetBitmap(wxString(name.themeName.data(), name.themeName.size()), client, size);
        if (!bitmap.IsOk())
            bitmap = wxArtProvider::GetBitmap(wxString(name.fallback.data(), name.fallback.size()), client, size);
    }
    // A miss is stored too, so an icon found in neither the theme nor the built-in art stays an
    // empty bitmap and is not looked up again.
    cache.emplace(key, bitmap);
    return bitmap;
}

} // namespace tolvik
