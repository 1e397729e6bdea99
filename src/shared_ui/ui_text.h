// Texts between the application state (UTF-8 bytes, possibly invalid) and the window controls (wxString).
#pragma once

#include "foundation/utf8_text.h"

#include <string>
#include <wx/string.h>

namespace tolvik {

// Bytes that are not valid UTF-8 are shown as U+FFFD rather than blanking the whole text.
inline wxString UiText(const std::string& bytes)
{
    return wxString::FromUTF8(ToValidUtf8(bytes));
}

inline std::string TextOf(const wxString& text)
{
    return text.utf8_string();
}

} // namespace tolvik
