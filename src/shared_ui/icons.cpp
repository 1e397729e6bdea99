// Icon bitmaps from the icon theme, with wx's built-in art as fallback, and the program's icon.
#include "shared_ui/icons.h"

#include "foundation/file_queries.h"
#include "shared_ui/start_work.h"

#include <gtk/gtk.h>
#include <map>
#include <utility>
#include <wx/artprov.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace tolvik {
namespace {

// `base` with the theme icon `badge` drawn over its lower right corner at three fifths of its size; `base` alone
// when the theme lacks the badge.
wxBitmap WithBadge(const wxBitmap& base, const wxString& badge, const wxArtClient& client)
{
    const wxSize size = base.GetSize();
    const wxSize badgeSize(size.x * 3 / 5, size.y * 3 / 5);
    const wxBitmap mark = wxArtProvider::GetBitmap(badge, client, badgeSize);
    if (!mark.IsOk())
        return base;
    wxImage image = base.ConvertToImage();
    wxImage markImage = mark.ConvertToImage().Scale(badgeSize.x, badgeSize.y, wxIMAGE_QUALITY_HIGH);
    if (!image.HasAlpha())
        image.InitAlpha();
    if (!markImage.HasAlpha())
        markImage.InitAlpha();
    image.Paste(markImage, size.x - badgeSize.x, size.y - badgeSize.y, wxIMAGE_ALPHA_BLEND_COMPOSE);
    return wxBitmap(image);
}

} // namespace

int IconPixels(IconPlace place)
{
    return place == IconPlace::PanelButton ? 24 : 20;
}

wxBitmap IconBitmap(Icon icon, IconPlace place)
{
    static std::map<std::pair<Icon, IconPlace>, wxBitmap> cache;
    const auto key = std::make_pair(icon, place);
    if (const auto found = cache.find(key); found != cache.end())
        return found->second;

    const IconName name = LookUpIcon(icon);
    const wxSize size(IconPixels(place), IconPixels(place));
    const wxArtClient client = place == IconPlace::ContextMenu ? wxART_MENU : wxART_TOOLBAR;
    wxBitmap bitmap;
    if (!name.themeName.empty()) {
        bitmap = wxArtProvider::GetBitmap(wxString(name.themeName.data(), name.themeName.size()), client, size);
        if (!bitmap.IsOk())
            bitmap = wxArtProvider::GetBitmap(wxString(name.fallback.data(), name.fallback.size()), client, size);
        else if (!name.badge.empty())
            bitmap = WithBadge(bitmap, wxString(name.badge.data(), name.badge.size()), client);
    }
    cache.emplace(key, bitmap);
    return bitmap;
}

void UseProgramIcon(wxTopLevelWindow& window, const std::string& appDir)
{
    const std::string path = appDir + "Tolvik.png";
    if (!FileExists(path))
        return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxLogNull quiet; // a damaged file is no reason for a message box at start
    wxImage image;
    if (!image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG))
        return;
    // Several sizes, so that the title bar, the task bar and the window switcher each take a sharp one. None above
    // 128: window switchers show icons up to about that size, and a 256-pixel picture holds a quarter of a megabyte
    // for as long as the window lives.
    wxIconBundle icons;
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image.Scale(size, size, wxIMAGE_QUALITY_HIGH)));
        icons.AddIcon(icon);
    }
    window.SetIcons(icons);
    // GTK's default icon reaches the windows that wx does not make itself: message boxes and file dialogs. They take
    // the window's own pictures, shared, rather than a second copy of the file decoded at full size.
    GList* pictures = gtk_window_get_icon_list(GTK_WINDOW(window.GetHandle()));
    if (pictures)
        gtk_window_set_default_icon_list(pictures);
    else
        gtk_window_set_default_icon_from_file(path.c_str(), nullptr);
    g_list_free(pictures);
}

void UseProgramIconLater(wxTopLevelWindow& window, const std::string& appDir)
{
    PutOffUntilFirstPaint([window = wxWeakRef<wxTopLevelWindow>(&window), appDir] {
        if (window && !window->IsBeingDeleted())
            UseProgramIcon(*window, appDir);
    });
}

} // namespace tolvik
