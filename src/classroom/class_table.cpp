// The table's rows, CSV and kept results.
#include "classroom/class_table.h"

#include "classroom/sha256.h"
#include "foundation/paths.h"
#include "running/test_cases.h"

#include <charconv>

namespace tolvik {
namespace {

// ParseResults rejects any text whose first line is not exactly this.
constexpr char kResultsHeader[] = "# Результаты проверки сданных работ (Tolvik-mini) 1";

// Tabs, line ends and backslashes escaped: one field never spills into another.
std::string Escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Reverses Escaped: a backslash takes the next character, t, n and r becoming tab, line feed and
// return and any other character itself (two backslashes give one); a backslash that ends the text
// is kept.
std::string Unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

// Splits at every tab and keeps empty fields: "a\t\tb" gives "a", "", "b", and an empty line gives
// one empty field, so front() always exists.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

// The largest number ParseResults accepts for a verdict.
constexpr int kLastVerdict = static_cast<int>(Verdict::NotRun);

} // namespace

bool IsCheckable(const HandInFound& found)
{
    return found.state == HandInState::Complete;
}

// Builds a table row from a found hand-in; names and times pass through PrintableTestName, and an
// empty pupil name shows as a dash.
PupilRow RowFor(const HandInFound& found, const std::string& teacherLogin)
{
    PupilRow row;
    row.key = PupilKey(found);
    row.name = found.info.pupilName.empty() ? "—" : PrintableTestName(found.info.pupilName);
    row.who = PrintableTestName(found.info.login) + "@" + PrintableTestName(found.info.machine);
    // Whoever owns the folder on the server handed it in; a name claimed in the info file is only a claim. On a
    // share that writes everything as the teacher (Samba's force user) the owner says nothing.
    if (!found.ownerLogin.empty() && found.ownerLogin != found.info.login && found.ownerLogin != teacherLogin)
        row.who += " (владелец: " + PrintableTestName(found.ownerLogin) + ")";
    row.time = PrintableTestName(found.info.time);
    row.folderName = PrintableTestName(found.folderName);
    row.state = HandInStateWord(found.state);
    // The folder name and each file's name and sum, one per line, hashed: a change in any of them
    // changes the fingerprint.
    std::string sums = found.folderName;
    for (const auto& [name, sum] : found.info.files)
        sums += "\n" + name + " " + sum;
    row.fingerprint = Sha256Hex(sums);
    return row;
}

std::size_t PassedCount(const PupilRow& row)
{
    std::size_t passed = 0;
    for (const Verdict verdict : row.verdicts)
        passed += verdict == Verdict::Accepted;
    return passed;
}

CellTone VerdictTone(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Waiting:
    case Verdict::Running:
        return CellTone::Plain;
    case Verdict::Accepted:
        return CellTone::Passed;
    case Verdict::WrongAnswer:
    case Verdict::TimeLimit:
    case Verdict::WaitLimit:
    case Verdict::MemoryLimit:
    case Verdict::RunTimeError:
    case Verdict::OutputLimit:
    case Verdict::CompileError:
        return CellTone::Failed;
    case Verdict::NoAnswer:
    case Verdict::Unreadable:
    case Verdict::NotStarted:
    case Verdict::Stopped:
    case Verdict::NotRun:
        // These, and any value not listed, end as NotJudged.
        break;
    }
    return CellTone::NotJudged;
}

std::string PassedCaption(const PupilRow& row)
{
    if (row.verdicts.empty())
        return {};
    // Empty when nothing ran; 3 accepted of 5 gives "3 из 5".
    return std::to_string(PassedCount(row)) + " из " + std::to_string(row.verdicts.size());
}

std::string CsvField(std::string_view text)
{
    std::string field(text);
    // A leading =, +, - or @ gets an apostrophe so a spreadsheet takes the field as text, not a
    // formula.
    if (!field.empty()
        && (field.front() == '=' || field.front() == '+' || field.front() == '-' || field.front() == '@'))
        field.insert(field.begin(), '\'');
    // Fields with a semicolon, quote or line end are quoted with inner quotes doubled: x"y;z
    // becomes "x""y;z".
    if (field.find_first_of(";\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string TableCsv(const std::vector<std::string>& testNames, const std::vector<PupilRow>& rows, double timeLimit)
{
    // Starts with the UTF-8 byte order mark; fields are joined by semicolons and lines end with
    // CRLF.
    std::string csv = "\xEF\xBB\xBF";
    auto addLine = [&csv](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            csv += (i ? ";" : "") + CsvField(fields[i]);
        csv += "\r\n";
    };
    std::vector<std::string> header = {"Ученик", "Логин и компьютер", "Сдано", "Состояние", "Пройдено", "Всего"};
    for (const auto& name : testNames)
        header.push_back("Тест " + PrintableTestName(name));
    header.push_back("Ошибка компиляции");
    addLine(header);
    for (const auto& row : rows) {
        std::vector<std::string> fields
            = {row.name, row.who, row.time, row.state, row.verdicts.empty() ? "" : std::to_string(PassedCount(row)),
                row.verdicts.empty() ? "" : std::to_string(row.verdicts.size())};
        // One cell per test name: verdicts missing become empty cells, any beyond the names are
        // left out.
        for (std::size_t i = 0; i < testNames.size(); ++i)
            fields.push_back(i < row.verdicts.size() ? VerdictCaption(row.verdicts[i], timeLimit) : "");
        fields.push_back(row.compileError);
        addLine(fields);
    }
    return csv;
}

std::string CellDetails(const CellFacts& facts)
{
    std::string text = facts.pupil + ", тест " + PrintableTestName(facts.testName) + ": " + facts.verdictCaption + "\n";
    // The note and the difference lines are written only when not empty.
    if (!facts.note.empty())
        text += facts.note + "\n";
    text += "\nВход:\n" + facts.input + "\n\nОжидалось:\n" + facts.expected + "\n\nПолучено:\n" + facts.received + "\n";
    if (!facts.difference.empty())
        text += "\n" + facts.difference + "\n";
    return text;
}

std::string FormatResults(const SavedResults& results)
{
    std::string text = std::string(kResultsHeader) + "\n";
    text += "тесты";
    for (const auto& name : results.testNames)
        text += "\t" + Escaped(name);
    text += "\n";
    for (const auto& row : results.rows) {
        text += "ученик";
        // Eight escaped fields after the word "ученик", then the verdicts: ten fields, the count
        // ParseResults demands, in its order.
        for (const std::string* field : {&row.key, &row.name, &row.who, &row.time, &row.folderName, &row.state,
                 &row.compileError, &row.fingerprint})
            text += "\t" + Escaped(*field);
        std::string verdicts;
        // Verdicts are written as numbers joined by commas, without escaping, since they hold only
        // digits and commas.
        for (const Verdict verdict : row.verdicts)
            verdicts += (verdicts.empty() ? "" : ",") + std::to_string(static_cast<int>(verdict));
        text += "\t" + verdicts + "\n";
    }
    return text;
}

std::optional<SavedResults> ParseResults(std::string_view text)
{
    SavedResults results;
    std::size_t start = 0;
    bool headed = false;
    // A final newline adds no empty line, but an empty line inside, an unknown first word or a
    // wrong field count rejects the whole text.
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!headed) {
            if (line != kResultsHeader)
                return std::nullopt;
            headed = true;
            continue;
        }
        const auto fields = Fields(line);
        if (fields.front() == "тесты") {
            for (std::size_t i = 1; i < fields.size(); ++i)
                results.testNames.push_back(Unescaped(fields[i]));
        } else if (fields.front() == "ученик" && fields.size() == 10) {
            PupilRow row;
            std::string* targets[] = {&row.key, &row.name, &row.who, &row.time, &row.folderName, &row.state,
                &row.compileError, &row.fingerprint};
            for (std::size_t i = 0; i < 8; ++i)
                *targets[i] = Unescaped(fields[i + 1]);
            std::string_view verdicts = fields[9];
            while (!verdicts.empty()) {
                const auto comma = verdicts.find(',');
                const std::string_view word = verdicts.substr(0, comma);
                int value = -1;
                // A word that is not a number leaves -1 and is rejected, so "2,x" or "1,,2" fails
                // the whole parse.
                std::from_chars(word.data(), word.data() + word.size(), value);
                if (value < 0 || value > kLastVerdict)
                    return std::nullopt;
                row.verdicts.push_back(static_cast<Verdict>(value));
                verdicts = comma == std::string_view::npos ? std::string_view() : verdicts.substr(comma + 1);
            }
            results.rows.push_back(std::move(row));
        } else {
            return std::nullopt;
        }
    }
    // An empty text has no header and is rejected.
    if (!headed)
        return std::nullopt;
    return results;
}

std::string ResultsFolderFor(const std::string& testsFolder, const std::string& task)
{
    std::string base = WithoutFinalSlashes(testsFolder);
    const std::string suffix = ".tests";
    // "tasks/sum.tests" becomes "tasks/sum.сдачи/" followed by the task's folder name and a slash;
    // a bare ".tests" keeps its suffix, since the length must exceed it.
    if (base.size() > suffix.size() && base.compare(base.size() - suffix.size(), suffix.size(), suffix) == 0)
        base.resize(base.size() - suffix.size());
    return base + ".сдачи/" + SafeFolderName(task) + "/";
}

} // namespace tolvik
