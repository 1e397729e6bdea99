// The variables' texts and their change marks.
#include "debugging/value_texts.h"

#include <unordered_map>

namespace tolvik {
namespace {

// A string's or char's characters with the escapes Java source would use for the unprintable ones.
std::string Escaped(const std::string& raw, char quote)
{
    // Works byte by byte, so the bytes of multibyte UTF-8 characters pass through unchanged; only
    // the given quote is escaped, so raw a"b gives a\"b with '"' but stays a"b with '\''.
    std::string text;
    for (char c : raw) {
        switch (c) {
        case '\n':
            text += "\\n";
            break;
        case '\t':
            text += "\\t";
            break;
        case '\r':
            text += "\\r";
            break;
        case '\\':
            text += "\\\\";
            break;
        default:
            if (c == quote)
                text += '\\';
            text += c;
        }
    }
    return text;
}

std::vector<std::size_t> ChildrenOf(const std::vector<VariableRow>& rows, std::size_t index)
{
    std::vector<std::size_t> children;
    // The search starts after `index`, so a child is found only when it comes after its parent,
    // and the children keep the helper's order.
    for (std::size_t i = index + 1; i < rows.size(); ++i) {
        if (rows[i].parent == rows[index].id)
            children.push_back(i);
    }
    return children;
}

std::string RowText(const std::vector<VariableRow>& rows, std::size_t index)
{
    return rows[index].name + " = " + ValueText(rows, index);
}

} // namespace

std::string ValueText(const std::vector<VariableRow>& rows, std::size_t index)
{
    const VariableRow& row = rows[index];
    if (row.kind == "null")
        return "null";
    if (row.kind == "string")
        return "\"" + Escaped(row.raw, '"') + "\"";
    if (row.kind == "char")
        return "'" + Escaped(row.raw, '\'') + "'";
    if (row.kind == "primitive" || row.kind == "other")
        return row.raw;
    // The remaining kinds ("array", "list", "map", "object" and any other) are built from their
    // child rows, recursing through ValueText.
    const std::vector<std::size_t> children = ChildrenOf(rows, index);
    const bool items = row.kind == "array" || row.kind == "list";
    if (row.kind == "object" && children.empty())
        return row.raw;
    // A collection that has items but whose child rows are absent shows only "{…}", not a
    // misleading "{}".
    if ((items || row.kind == "map") && row.count > 0 && children.empty())
        return "{…}"; // deeper than the helper sends
    std::string text = row.kind == "object" ? row.raw + " {" : "{";
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (i > 0)
            text += ", ";
        // Array and list items show only their values, while map entries and object fields show
        // "name = value". For example, an array with children 4, 5, 6 and a count of 5 gives "{4,
        // 5, 6, …}", and with a count of 3 it gives "{4, 5, 6}".
        text += items ? ValueText(rows, children[i]) : RowText(rows, children[i]);
    }
    if (static_cast<int>(children.size()) < row.count)
        text += children.empty() ? "…" : ", …";
    return text + "}";
}

std::vector<ShownRow> ShownRows(const CallFrame& frame)
{
    std::vector<ShownRow> shown;
    shown.reserve(frame.rows.size());
    for (std::size_t i = 0; i < frame.rows.size(); ++i)
        shown.push_back({frame.rows[i].id, frame.rows[i].parent, RowText(frame.rows, i), false});
    return shown;
}

namespace {

// Each row's key: the frame's place, then the scopes and names on the row's path.
std::vector<std::string> RowKeys(const DebugStop& stop, std::size_t frameIndex)
{
    const CallFrame& frame = stop.frames[frameIndex];
    // Frames are numbered from the bottom of the chain, so the same call keeps its key while
    // deeper calls come and go. With 3 frames, index 0 gets "3 " + method + "/" and index 2 gets
    // "1 " + method + "/".
    const std::string prefix = std::to_string(stop.frames.size() - frameIndex) + " " + frame.method + "/";
    std::unordered_map<int, std::string> byId;
    std::vector<std::string> keys;
    for (const VariableRow& row : frame.rows) {
        const auto parent = byId.find(row.parent);
        // A parent must come before its children to be found; a top row (parent 0) or a row whose
        // parent is missing starts from the prefix. Field x of variable p thus gets prefix + scope
        // + ":p/" + scope + ":x".
        std::string key = (parent == byId.end() ? prefix : parent->second + "/") + row.scope + ":" + row.name;
        byId[row.id] = key;
        keys.push_back(std::move(key));
    }
    return keys;
}

} // namespace

void ChangeMarks::Mark(const DebugStop& stop, std::size_t index, std::vector<ShownRow>& rows) const
{
    // Until the first Remember, or for a frame index past the stop's frames, every row keeps
    // changed false.
    if (!seen_ || index >= stop.frames.size())
        return;
    const std::vector<std::string> keys = RowKeys(stop, index);
    for (std::size_t i = 0; i < rows.size() && i < keys.size(); ++i) {
        const auto before = last_.find(keys[i]);
        // A row is marked when its key did not exist at the last stop or its text differs from the
        // text remembered then.
        rows[i].changed = before == last_.end() || before->second != rows[i].text;
    }
}

void ChangeMarks::Remember(const DebugStop& stop)
{
    // Only the latest stop is kept, but all of its frames are, so choosing any frame later can
    // still mark that frame's changes.
    last_.clear();
    seen_ = true;
    for (std::size_t f = 0; f < stop.frames.size(); ++f) {
        const std::vector<std::string> keys = RowKeys(stop, f);
        const std::vector<ShownRow> rows = ShownRows(stop.frames[f]);
        for (std::size_t i = 0; i < rows.size(); ++i)
            last_[keys[i]] = rows[i].text;
    }
}

} // namespace tolvik
