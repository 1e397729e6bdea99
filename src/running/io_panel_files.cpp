// Saving and reading input.txt and output.txt.
#include "running/io_panel_files.h"

#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/safe_save.h"
#include "foundation/text_lines.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tolvik {

void SavePanelFiles(const std::string& workDir, const std::string& inputText, const std::string& outputText)
{
    WriteFileSafely(workDir + "input.txt", TextForSaving(inputText));
    WriteFileSafely(workDir + "output.txt", TextForSaving(outputText));
}

void SavePanelInput(const std::string& workDir, const std::string& inputText)
{
    WriteFileSafely(workDir + "input.txt", TextForSaving(inputText));
}

void SavePanelOutput(const std::string& workDir, const std::string& outputText)
{
    WriteFileSafely(workDir + "output.txt", TextForSaving(outputText));
}

std::optional<PanelFileText> ReadPanelFile(const std::string& path, std::size_t limit)
{
    if (!FileExists(path))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!file || error)
        throw CommandError("Не удалось прочитать файл \"" + path
            + "\". Проверьте, что он не занят другой программой и "
              "что у вас есть право его читать.");
    // Read at most one byte past `limit`, so a file of exactly `limit` bytes fills the buffer
    // without counting as cut.
    std::string bytes(limit + 1, '\0');
    // One byte more than shown tells a file that grew meanwhile from one that fits.
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // gcount is what was actually read, so a short file leaves exactly its own bytes here.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    PanelFileText text = ShownBeginning(std::move(bytes), limit);
    // The size was taken before reading, so the file may have grown since. When the text is cut,
    // at least limit + 1 is reported, which keeps the stated size above what is shown: a 100 KB
    // size followed by 262145 bytes read reports 262145.
    text.fileSize = text.cut ? std::max<unsigned long long>(size, limit + 1) : size;
    return text;
}

PanelFileText ShownBeginning(std::string bytes, std::size_t limit)
{
    PanelFileText text;
    // Only the size of `bytes` is known here; ReadPanelFile replaces it with the file's size.
    text.fileSize = bytes.size();
    text.bytes = std::move(bytes);
    if (text.bytes.size() <= limit)
        return text;
    text.cut = true;
    text.bytes.resize(limit);
    // Whole lines where there are any, else whole characters: no half of a Cyrillic letter at the end.
    const std::size_t lineEnd = text.bytes.rfind('\n');
    // A line end in the first half only would throw away too much. With limit 262144 and the last
    // "\n" at 1000, the cut falls on a character boundary instead.
    if (lineEnd != std::string::npos && lineEnd > limit / 2) {
        text.bytes.resize(lineEnd + 1);
    } else {
        // The last character starts at its lead byte; it stays when all the bytes its lead announces are there.
        const std::size_t size = text.bytes.size();
        std::size_t lead = size;
        // Steps back over continuation bytes (10xxxxxx), at most four, to the lead byte of the
        // last character.
        while (lead > 0 && size - lead < 4 && (static_cast<unsigned char>(text.bytes[lead - 1]) & 0xC0) == 0x80)
            --lead;
        if (lead > 0) {
            const auto first = static_cast<unsigned char>(text.bytes[lead - 1]);
            // A Cyrillic letter ending in a lone D0 gives length 2. Since size - (lead - 1) is 1,
            // that lead byte is dropped.
            const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
            if (size - (lead - 1) < length)
                text.bytes.resize(lead - 1);
        }
    }
    return text;
}

std::string CutFileNote(const std::string& path, unsigned long long fileSize)
{
    // Rounds up to whole MiB: 1 byte gives 1, and exactly 1048576 bytes gives 1.
    const unsigned long long megabytes = (fileSize + (1 << 20) - 1) >> 20;
    return "[Файл очень большой (" + std::to_string(megabytes)
        + " МБ), здесь показано только его начало. Весь файл: " + path + "]\n";
}

std::string CutPrintedNote()
{
    return "[Программа вывела больше " + std::to_string(kPanelShownBytes / 1024)
        + " КБ, здесь показано только начало.]\n";
}

} // namespace tolvik
