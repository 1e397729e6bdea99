// What the variables panel shows of a stop: one row per variable as "имя = значение" (strings in double quotes,
// chars in single ones, arrays and lists as "{4, 5, 6}", the first 100 items then "…", null as null), the rows under
// it, and which values changed since the last stop.
#pragma once

#include "debugging/debug_protocol.h"

#include <map>
#include <string>
#include <vector>

namespace tolvik {

// The items an array or a list shows before "…" (the helper sends no more).
inline constexpr int kItemsShown = 100;

// The value of rows[index] as the pupil reads it, made from the rows under it.
std::string ValueText(const std::vector<VariableRow>& rows, std::size_t index);

struct ShownRow {
    int id = 0;
    int parent = 0; // 0: a top row
    std::string text; // "имя = значение", exactly as shown
    bool changed = false; // differs from the last stop (or is new there)
};

// The rows of `frame`, in the helper's order, without change marks.
std::vector<ShownRow> ShownRows(const CallFrame& frame);

// Remembers what each variable of each frame showed at the last stop, to mark what a step changed. A frame is known
// by its depth from the bottom of the call chain and its method, a row by the names on its path.
class ChangeMarks {
public:
    // Marks the rows of frame `index` of `stop` that differ from the last stop; the first stop marks nothing.
    void Mark(const DebugStop& stop, std::size_t index, std::vector<ShownRow>& rows) const;
    // Takes `stop` as the last stop.
    void Remember(const DebugStop& stop);
    void Forget() { last_.clear(), seen_ = false; }

private:
    std::map<std::string, std::string> last_;
    bool seen_ = false;
};

} // namespace tolvik
