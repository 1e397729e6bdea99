// Console programs and window programs, told apart by the toolkit packages their code names.
#include "running/program_kind.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

TEST(ProgramKind, WindowToolkitsNamedInCodeMakeAWindowProgram)
{
    const struct {
        const char* source;
        ProgramKind expected;
    } cases[] = {
        {"public class Main { public static void main(String[] a) { System.out.println(1); } }", ProgramKind::Console},
        {"import java.util.Scanner;\nclass Main {}", ProgramKind::Console},
        {"import javafx.application.Application;\npublic class Main extends Application {}", ProgramKind::Window},
        {"import javax.swing.*;\nclass Main {}", ProgramKind::Window},
        {"import java.awt.event.ActionEvent;\nclass Main {}", ProgramKind::Window},
        {"class Main extends javafx.application.Application {}", ProgramKind::Window},
        {"class Main { javax . swing /* a */ . JFrame f; }", ProgramKind::Window},
        {"package app;\nimport static javax.swing.JOptionPane.showMessageDialog;\nclass Main {}", ProgramKind::Window},
        // Only code counts: comments and strings name no package, and similar names are other packages.
        {"// import javax.swing.*;\nclass Main {}", ProgramKind::Console},
        {"/* javafx.application */ class Main { String s = \"java.awt.Frame\"; }", ProgramKind::Console},
        {"import javax.swingx.Thing;\nimport myjava.awt.X;\nclass Main {}", ProgramKind::Console},
        {"", ProgramKind::Console},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramKindOf(c.source), c.expected) << c.source;
}

} // namespace
} // namespace tolvik
