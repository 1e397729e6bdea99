// Whether a finished program talks through a console or shows windows of its own: the launcher and the JAR run open
// a terminal for the first kind only, so that a console program's output, questions and errors are seen.
#pragma once

#include <string_view>

namespace tolvik {

enum class ProgramKind {
    Console, // reads and writes through System.in / System.out: needs a terminal
    Window, // a JavaFX, Swing or AWT program: shows its own windows
};

// The kind of the program whose source is `source`. A window program names a package of a Java window toolkit in
// its code (outside comments and string literals), in an import or a fully qualified name: javafx.…,
// javax.swing.… or java.awt.…. Every other program is a console program. The source is not compiled, so a
// program that only reaches a toolkit through another class of its own counts as a console program.
ProgramKind ProgramKindOf(std::string_view source);

} // namespace tolvik
