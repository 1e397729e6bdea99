// Keeping the end of a stream.
#include "running/kept_output.h"

namespace tolvik {

void StreamEnd::Append(std::string_view bytes)
{
    kept_.append(bytes.data(), bytes.size());
    // The front is cut only past twice `most_`, down to the last `most_` bytes: with `most_` 100,
    // a total of 201 bytes erases 101 and keeps 100.
    if (kept_.size() > 2 * most_) {
        kept_.erase(0, kept_.size() - most_);
        cut_ = true;
    }
}

std::string StreamEnd::Finish()
{
    // Append may leave up to twice `most_` bytes, so the final cut happens here.
    if (kept_.size() > most_) {
        kept_.erase(0, kept_.size() - most_);
        cut_ = true;
    }
    return std::move(kept_);
}

std::string ShownStreamEnd(const std::string& end, bool cut)
{
    if (!cut)
        return end;
    const std::size_t lineEnd = end.find('\n');
    // Drops the partial first line; text without a newline is shown whole.
    const std::string wholeLines = lineEnd == std::string::npos ? end : end.substr(lineEnd + 1);
    return "… (начало потока ошибок пропущено: показан его конец)\n" + wholeLines;
}

} // namespace tolvik
