// The cause search against the real compile service (one JVM for the whole suite): the programs get their
// edit and their Russian sentence, and a program no single edit mends gets none. The clock stands still here: the
// budget is its 60 checks, so that a loaded machine cannot change the outcome (bench/ times the search).
#include "cause_finding/cause_search.h"
#include "cause_finding/cause_texts.h"
#include "cause_finding/service_checker.h"
#include "support/service_channel.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

using testing::ServiceProcess;
using testing::ServiceProcessChannel;
using testing::TempDir;

const std::string kJar = std::string(TOLVIK_STAGE_DIR) + "/helpers/compile-service.jar";

class CauseSearchWithService : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new TempDir;
        service_ = new ServiceProcess;
        const auto first = service_->Start(kJar, *folder_ / "compile.sock", {});
        ready_ = first && first->Head().word == "ready";
        channel_ = new ServiceProcessChannel(*service_);
    }
    static void TearDownTestSuite()
    {
        delete channel_;
        delete service_;
        delete folder_;
        channel_ = nullptr;
        service_ = nullptr;
        folder_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(ready_) << "the compile service did not start: " << kJar; }

    // javac's first error in `source`, then the search from it; "" when no cause is found.
    static std::string CauseOf(const std::string& source)
    {
        ServiceChecker checker(*channel_, folder_->Path(), "Main.java", 60000);
        const CheckAnswer first = checker.Check(source, CheckMode::Attribute);
        EXPECT_EQ(first.state, CheckAnswer::State::Error);
        CauseRequest request{source, first.error, 1, {"System", "String", "Math", "max", "println"}};
        const auto cause = FindCause(
            request, checker, [] { return 0.0; }, [] { return 1L; });
        EXPECT_FALSE(checker.Broken());
        return cause ? CauseSentence(source, cause->edit) : std::string();
    }

    static TempDir* folder_;
    static ServiceProcess* service_;
    static ServiceProcessChannel* channel_;
    static bool ready_;
};

TempDir* CauseSearchWithService::folder_ = nullptr;
ServiceProcess* CauseSearchWithService::service_ = nullptr;
ServiceProcessChannel* CauseSearchWithService::channel_ = nullptr;
bool CauseSearchWithService::ready_ = false;

std::string Main(const std::string& body)
{
    return "public class Main {\n    public static void main(String[] args) {\n" + body + "    }\n}\n";
}

TEST_F(CauseSearchWithService, NamesTheCause)
{
    const struct {
        std::string source;
        const char* sentence;
    } cases[] = {
        {Main("        int sum ma = 0;\n        summa = summa + 1;\n        System.out.println(summa);\n"),
            "В имени не может быть пробела: «sum ma» → «summa»"},
        {Main("        int s = (3 + 4));\n        System.out.println(s);\n"), "Лишняя «)» в конце строки 3"},
        {Main("        int x = 3;\n        int y = 2 x;\n        System.out.println(y);\n"),
            "Между «2» и «x» нужен знак: «2 * x»"},
        {Main("        int m = Math,max(3, 9);\n        System.out.println(m);\n"),
            "Вместо «,» нужна точка: «Math.max»"},
        {Main("        int n = 5;\n        while n > 0 {\n            n--;\n        }\n"),
            "После «while» условие пишется в скобках: «while (n > 0)»"},
        {"public class Main {\n    public static void main(String[] args) {\n        int n = 4;\n"
         "        for (int i = 0; i < 3; i++) {\n            n++;\n        }\n        System.out.println(twice(n));\n\n"
         "    static int twice(int v) {\n        return v * 2;\n    }\n}\n",
            "Выше не закрыт метод «main»: перед строкой 9 нужна «}»"},
        {Main("        int mark = 5;\n        if (mark = 5) {\n            System.out.println(mark);\n        }\n"),
            "Сравнивают знаком «==», а «=» присваивает: «mark == 5»"},
        {Main("        Sytem.out.println(\"мир\");\n"), "«Sytem» написано с ошибкой: нужно «System»"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(CauseOf(c.source), c.sentence);
    }
}

// A missing "return" and a "for" with two commas are no single edit away: the table's explanation stays alone.
TEST_F(CauseSearchWithService, NoSingleEditNoCause)
{
    const std::string missingReturn = "public class Main {\n    static int pick(int a) {\n        if (a > 0) {\n"
                                      "            return a;\n        }\n    }\n"
                                      "    public static void main(String[] args) {\n        pick(1);\n    }\n}\n";
    EXPECT_EQ(CauseOf(missingReturn), "");
    EXPECT_EQ(CauseOf(Main("        for (int i = 0, i < 3, i++) {\n        }\n")), "");
}

} // namespace
} // namespace tolvik
