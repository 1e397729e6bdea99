// Choosing the cheat sheet's viewer.
#include "tools/cheat_sheet.h"

namespace tolvik {

const char* const kCheatSheetName = "Java-CheatSheet_Edureka1.pdf";

std::optional<std::string> CheatSheetViewer(const std::function<bool(const std::string&)>& isInstalled)
{
    // Debian ships Chromium as "chromium"; where "chromium-browser" exists it is taken as before, otherwise the
    // desktop opens the PDF in whatever viewer the pupil's desktop has set for it.
    for (const char* program : {"chromium-browser", "xdg-open"}) {
        if (isInstalled(program))
            return std::string(program);
    }
    return std::nullopt;
}

std::string NoCheatSheetViewerMessage(const std::string& sheetPath)
{
    return "Не найдена программа для просмотра PDF (ни chromium-browser, ни xdg-open). Откройте шпаргалку "
           "вручную: "
        + sheetPath + ". Чтобы она открывалась из меню, установите пакет xdg-utils.";
}

} // namespace tolvik
