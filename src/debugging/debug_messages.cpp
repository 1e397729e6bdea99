// The message line's texts of a debugging run.
#include "debugging/debug_messages.h"

namespace tolvik {

std::string StopMessage(const std::string& reason, int line)
{
    // Only breakpoint and step add a note; any other reason adds nothing.
    const std::string why = reason == "breakpoint" ? " (точка остановки)" : reason == "step" ? " (шаг)" : "";
    // A line of 0 or less means no line is known, so the message names none.
    if (line <= 0)
        return std::string("Отладка: программа остановлена") + why;
    return "Отладка: остановка на строке " + std::to_string(line) + why;
}

std::string CallText(const std::string& method, int line)
{
    return method + ", строка " + std::to_string(line);
}

} // namespace tolvik
