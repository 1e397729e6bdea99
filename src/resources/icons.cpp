// Icon bitmaps from the icon theme, with wx's built-in art as fallback.
#include "resources/icons.h"

#include <map>
#include <utility>
#include <wx/artprov.h>

namespace tolvik {

wxBitmap IconBitmap(IconList list, int index)
{
    static std::map<std::pair<IconList, int>, wxBitmap> cache;
    const auto key = std::make_pair(list, index);
    if (const auto found = cache.find(key); found != cache.end())
        return found->second;

    const IconName name = LookUpIcon(list, index);
    const wxSize size = list == IconList::InputOutput ? wxSize(24, 24) : wxSize(20, 20);
    const wxArtClient client = list == IconList::Context ? wxART_MENU : wxART_TOOLBAR;
    wxBitmap bitmap;
    if (!name.themeName.empty()) {
        bitmap = wxArtProvider::GetBitmap(wxString(name.themeName.data(), name.themeName.size()), client, size);
        if (!bitmap.IsOk())
            bitmap = wxArtProvider::GetBitmap(wxString(name.fallback.data(), name.fallback.size()), client, size);
    }
    cache.emplace(key, bitmap);
    return bitmap;
}

} // namespace tolvik
