// Colours of the token kinds.
#include "editing/token_styles.h"

namespace tolvik {

TokenStyle StyleOf(TokenKind kind)
{
    switch (kind) {
    case TokenKind::Annotation:
        return {true, {128, 0, 0}, false}; // maroon
    case TokenKind::Comment:
    case TokenKind::DocComment:
        return {true, {0, 128, 0}, false}; // green
    case TokenKind::Keyword:
        return {true, {0, 0, 255}, false}; // blue
    case TokenKind::Number:
        return {true, {255, 0, 0}, false}; // red
    case TokenKind::String:
        return {true, {0, 0, 128}, false}; // navy
    case TokenKind::Invalid:
        return {false, {0, 0, 0}, true};
    case TokenKind::Space:
    case TokenKind::Identifier:
    case TokenKind::Symbol:
        break;
    }
    return {false, {0, 0, 0}, false};
}

} // namespace tolvik
