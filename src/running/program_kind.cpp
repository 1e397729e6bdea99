// Telling console programs from window programs by the toolkit packages their code names.
#include "running/program_kind.h"

#include "editing/java_tokenizer.h"

#include <string>
#include <vector>

namespace tolvik {

ProgramKind ProgramKindOf(std::string_view source)
{
    // The code's names joined with the dots between them, blanks and comments skipped: "javax . swing" and
    // "javax.swing" are the same name to the compiler.
    std::vector<std::string> names;
    std::string name;
    bool afterDot = false;
    const auto endName = [&] {
        if (!name.empty())
            names.push_back(name);
        name.clear();
        afterDot = false;
    };
    for (const TokenSpan& token : TokenizeText(source)) {
        const std::string_view text = source.substr(token.start, token.length);
        switch (token.kind) {
        case TokenKind::Space:
        case TokenKind::Comment:
        case TokenKind::DocComment:
            break;
        case TokenKind::Identifier:
            if (!name.empty() && !afterDot)
                endName();
            name += text;
            afterDot = false;
            break;
        case TokenKind::Symbol:
            if (text == "." && !name.empty()) {
                name += '.';
                afterDot = true;
            } else {
                endName();
            }
            break;
        default:
            endName();
        }
    }
    endName();
    for (const std::string& qualified : names) {
        for (const std::string toolkit : {"javafx", "javax.swing", "java.awt"}) {
            if (qualified.rfind(toolkit, 0) == 0
                && (qualified.size() == toolkit.size() || qualified[toolkit.size()] == '.'))
                return ProgramKind::Window;
        }
    }
    return ProgramKind::Console;
}

} // namespace tolvik
