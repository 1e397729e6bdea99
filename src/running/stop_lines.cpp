// The stop-on-close lines.
#include "running/stop_lines.h"

namespace tolvik {

void InsertStopLines(LineBuffer& lines)
{
    lines.AppendLine("");
    lines.InsertLine(0, "import java.util.Scanner;");
    // Inserting does not move the caret, so its number still counts the lines as they were before the import:
    // the line that held it is now at that same number as a 0-based index.
    const int caretLine = lines.CaretLineNumber();
    lines.InsertLine(caretLine + 1, "    //остановка закрытия окна");
    lines.InsertLine(caretLine + 2, "    Scanner s = new Scanner(System.in);");
    lines.InsertLine(caretLine + 3, "    s.nextLine();");
}

} // namespace tolvik
