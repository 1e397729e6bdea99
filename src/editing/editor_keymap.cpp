// The editor's key map.
#include "editing/editor_keymap.h"

#include "editing/source_editor.h"

#include <gdk/gdk.h>
#include <gdk/gdkkeysyms.h>
#include <wx/stc/stc.h>

namespace tolvik {
namespace {

// Scintilla runs the binding's command; every other action is carried out in Run. SetBookmark,
// GoToBookmark and FoldLevel are not in the table: RunKeyBinding makes them for digit keys.
enum class Action {
    Scintilla, // the command number in the binding
    Completion,
    BreakLine,
    InsertEmptyLine,
    Indent,
    Unindent,
    SmartTab,
    SetBookmark,
    GoToBookmark,
    FoldLevel,
    WordHighlight,
    StreamSelection,
    ColumnSelection,
    LineSelection,
    MatchingBracket,
    PageTop,
    PageBottom,
    PageTopExtend,
    PageBottomExtend,
    ColumnToTextStart,
    ColumnToTextEnd,
};

// modifiers is an exact set of the kShift, kCtrl and kAlt bits; matching compares for equality, so
// a combination not listed, such as Ctrl+Alt+Left, matches no row.
struct Binding {
    unsigned key;
    int modifiers;
    Action action;
    int command; // Scintilla command, for Action::Scintilla
};

// One-letter names keep each table row short enough to read as one line.
constexpr int S = kShift, C = kCtrl, A = kAlt;

Binding Sci(unsigned key, int modifiers, int command)
{
    return {key, modifiers, Action::Scintilla, command};
}
// command stays 0 for the map's own actions; Run reads it only for Action::Scintilla.
Binding Own(unsigned key, int modifiers, Action action)
{
    return {key, modifiers, action, 0};
}

const std::vector<Binding>& Bindings()
{
    // Built once on first use; rows are compared in order and the first row with the same key and
    // modifiers wins.
    static const std::vector<Binding> table = {
        // Caret movement, selection, column selection.
        Sci(GDK_KEY_Left, 0, wxSTC_CMD_CHARLEFT),
        Sci(GDK_KEY_Left, S, wxSTC_CMD_CHARLEFTEXTEND),
        Sci(GDK_KEY_Left, C, wxSTC_CMD_WORDLEFT),
        Sci(GDK_KEY_Left, C | S, wxSTC_CMD_WORDLEFTEXTEND),
        Sci(GDK_KEY_Left, S | A, wxSTC_CMD_CHARLEFTRECTEXTEND),
        Sci(GDK_KEY_Right, 0, wxSTC_CMD_CHARRIGHT),
        Sci(GDK_KEY_Right, S, wxSTC_CMD_CHARRIGHTEXTEND),
        Sci(GDK_KEY_Right, C, wxSTC_CMD_WORDRIGHT),
        Sci(GDK_KEY_Right, C | S, wxSTC_CMD_WORDRIGHTEXTEND),
        Sci(GDK_KEY_Right, S | A, wxSTC_CMD_CHARRIGHTRECTEXTEND),
        Sci(GDK_KEY_Up, 0, wxSTC_CMD_LINEUP),
        Sci(GDK_KEY_Up, S, wxSTC_CMD_LINEUPEXTEND),
        Sci(GDK_KEY_Up, C, wxSTC_CMD_LINESCROLLUP),
        Sci(GDK_KEY_Up, S | A, wxSTC_CMD_LINEUPRECTEXTEND),
        Sci(GDK_KEY_Down, 0, wxSTC_CMD_LINEDOWN),
        Sci(GDK_KEY_Down, S, wxSTC_CMD_LINEDOWNEXTEND),
        Sci(GDK_KEY_Down, C, wxSTC_CMD_LINESCROLLDOWN),
        Sci(GDK_KEY_Down, S | A, wxSTC_CMD_LINEDOWNRECTEXTEND),
        Sci(GDK_KEY_Home, 0, wxSTC_CMD_VCHOME),
        Sci(GDK_KEY_Home, S, wxSTC_CMD_VCHOMEEXTEND),
        Sci(GDK_KEY_Home, C, wxSTC_CMD_DOCUMENTSTART),
        Sci(GDK_KEY_Home, C | S, wxSTC_CMD_DOCUMENTSTARTEXTEND),
        Sci(GDK_KEY_Home, S | A, wxSTC_CMD_VCHOMERECTEXTEND),
        Own(GDK_KEY_Home, C | S | A, Action::ColumnToTextStart),
        Sci(GDK_KEY_End, 0, wxSTC_CMD_LINEEND),
        Sci(GDK_KEY_End, S, wxSTC_CMD_LINEENDEXTEND),
        Sci(GDK_KEY_End, C, wxSTC_CMD_DOCUMENTEND),
        Sci(GDK_KEY_End, C | S, wxSTC_CMD_DOCUMENTENDEXTEND),
        Sci(GDK_KEY_End, S | A, wxSTC_CMD_LINEENDRECTEXTEND),
        Own(GDK_KEY_End, C | S | A, Action::ColumnToTextEnd),
        Sci(GDK_KEY_Page_Up, 0, wxSTC_CMD_PAGEUP),
        Sci(GDK_KEY_Page_Up, S, wxSTC_CMD_PAGEUPEXTEND),
        Own(GDK_KEY_Page_Up, C, Action::PageTop),
        Own(GDK_KEY_Page_Up, C | S, Action::PageTopExtend),
        Sci(GDK_KEY_Page_Up, S | A, wxSTC_CMD_PAGEUPRECTEXTEND),
        Own(GDK_KEY_Page_Up, C | S | A, Action::ColumnToTextStart),
        Sci(GDK_KEY_Page_Down, 0, wxSTC_CMD_PAGEDOWN),
        Sci(GDK_KEY_Page_Down, S, wxSTC_CMD_PAGEDOWNEXTEND),
        Own(GDK_KEY_Page_Down, C, Action::PageBottom),
        Own(GDK_KEY_Page_Down, C | S, Action::PageBottomExtend),
        Sci(GDK_KEY_Page_Down, S | A, wxSTC_CMD_PAGEDOWNRECTEXTEND),
        Own(GDK_KEY_Page_Down, C | S | A, Action::ColumnToTextEnd),
        // Clipboard, undo, selection.
        Sci(GDK_KEY_c, C, wxSTC_CMD_COPY),
        Sci(GDK_KEY_Insert, C, wxSTC_CMD_COPY),
        Sci(GDK_KEY_x, C, wxSTC_CMD_CUT),
        Sci(GDK_KEY_Delete, S, wxSTC_CMD_CUT),
        Sci(GDK_KEY_v, C, wxSTC_CMD_PASTE),
        Sci(GDK_KEY_Insert, S, wxSTC_CMD_PASTE),
        Sci(GDK_KEY_z, C, wxSTC_CMD_UNDO),
        Sci(GDK_KEY_BackSpace, A, wxSTC_CMD_UNDO),
        Sci(GDK_KEY_z, C | S, wxSTC_CMD_REDO),
        Sci(GDK_KEY_BackSpace, S | A, wxSTC_CMD_REDO),
        Sci(GDK_KEY_a, C, wxSTC_CMD_SELECTALL),
        Sci(GDK_KEY_Insert, 0, wxSTC_CMD_EDITTOGGLEOVERTYPE),
        // Deleting.
        Sci(GDK_KEY_Delete, 0, wxSTC_CMD_CLEAR),
        Sci(GDK_KEY_BackSpace, 0, wxSTC_CMD_DELETEBACK),
        Sci(GDK_KEY_BackSpace, S, wxSTC_CMD_DELETEBACK),
        Sci(GDK_KEY_BackSpace, C, wxSTC_CMD_DELWORDLEFT),
        Sci(GDK_KEY_t, C, wxSTC_CMD_DELWORDRIGHT),
        Sci(GDK_KEY_y, C, wxSTC_CMD_LINEDELETE),
        Sci(GDK_KEY_y, C | S, wxSTC_CMD_DELLINERIGHT),
        // Lines and indentation.
        Own(GDK_KEY_Return, 0, Action::BreakLine),
        Own(GDK_KEY_Return, S, Action::BreakLine),
        Own(GDK_KEY_KP_Enter, 0, Action::BreakLine),
        Own(GDK_KEY_m, C, Action::BreakLine),
        Own(GDK_KEY_n, C, Action::InsertEmptyLine),
        Own(GDK_KEY_i, C, Action::Indent),
        Own(GDK_KEY_u, C, Action::Unindent),
        Own(GDK_KEY_Tab, 0, Action::SmartTab),
        Sci(GDK_KEY_Tab, S, wxSTC_CMD_BACKTAB),
        Sci(GDK_KEY_Escape, 0, wxSTC_CMD_CANCEL),
        // Navigation aids.
        Own(GDK_KEY_m, A, Action::WordHighlight),
        Own(GDK_KEY_n, C | S, Action::StreamSelection),
        Own(GDK_KEY_c, C | S, Action::ColumnSelection),
        Own(GDK_KEY_l, C | S, Action::LineSelection),
        Own(GDK_KEY_b, C | S, Action::MatchingBracket),
        Own(GDK_KEY_space, C, Action::Completion),
    };
    return table;
}

// digit is read only by the bookmark and fold-level actions; table lookups pass 0.
void Run(SourceEditor& editor, const Binding& binding, int digit)
{
    switch (binding.action) {
    case Action::Scintilla:
        editor.RunCommand(binding.command);
        break;
    case Action::Completion:
        // Without a completion handler, Ctrl+Space does nothing, yet the key still counts as
        // handled.
        if (editor.onCompletionRequest)
            editor.onCompletionRequest();
        break;
    case Action::BreakLine:
        // While the completion list is open, Enter chooses from it.
        if (!editor.listCommand || !editor.listCommand(wxSTC_CMD_NEWLINE))
            editor.Actions().BreakLine();
        break;
    case Action::InsertEmptyLine:
        editor.Actions().InsertEmptyLine();
        break;
    case Action::Indent:
    case Action::Unindent:
        editor.Actions().IndentSelectedLines(binding.action == Action::Indent);
        break;
    case Action::SmartTab:
        editor.Actions().SmartTab();
        break;
    case Action::SetBookmark:
        editor.Actions().SetBookmark(digit);
        break;
    case Action::GoToBookmark:
        editor.Actions().GoToBookmark(digit);
        break;
    case Action::FoldLevel:
        editor.FoldToLevel(digit);
        break;
    case Action::WordHighlight:
        editor.Actions().ToggleWordHighlight();
        break;
    case Action::StreamSelection:
        editor.SetSelectionMode(wxSTC_SEL_STREAM);
        break;
    case Action::ColumnSelection:
        editor.SetSelectionMode(wxSTC_SEL_RECTANGLE);
        break;
    case Action::LineSelection:
        editor.SetSelectionMode(wxSTC_SEL_LINES);
        break;
    case Action::MatchingBracket:
        editor.Actions().GoToMatchingBracket();
        break;
    case Action::PageTop:
    case Action::PageBottom:
    case Action::PageTopExtend:
    case Action::PageBottomExtend:
        // Four actions give two flags, e.g. PageBottomExtend gives top false and extend true.
        editor.Actions().PageEdge(binding.action == Action::PageTop || binding.action == Action::PageTopExtend,
            binding.action == Action::PageTopExtend || binding.action == Action::PageBottomExtend);
        break;
    case Action::ColumnToTextStart:
    case Action::ColumnToTextEnd:
        editor.Actions().RectangleToTextEdge(binding.action == Action::ColumnToTextStart);
        break;
    }
}

// The key symbol of the pressed key without Shift on the first layout group: Shift+1 gives "1", and Ctrl with a
// Russian layout active still gives the Latin letter.
unsigned UnshiftedKeySymbol(const wxKeyEvent& event)
{
    // The hardware key code is translated with no modifier state and group 0; a code with no
    // symbol returns 0, which matches no digit and no row, so the key is skipped on.
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    guint keyval = 0;
    if (!gdk_keymap_translate_keyboard_state(
            keymap, event.GetRawKeyFlags(), GdkModifierType(0), 0, &keyval, nullptr, nullptr, nullptr))
        return 0;
    // The number pad's movement keys (Num Lock off) act as the main ones.
    switch (keyval) {
    case GDK_KEY_KP_Left:
        return GDK_KEY_Left;
    case GDK_KEY_KP_Right:
        return GDK_KEY_Right;
    case GDK_KEY_KP_Up:
        return GDK_KEY_Up;
    case GDK_KEY_KP_Down:
        return GDK_KEY_Down;
    case GDK_KEY_KP_Home:
        return GDK_KEY_Home;
    case GDK_KEY_KP_End:
        return GDK_KEY_End;
    case GDK_KEY_KP_Page_Up:
        return GDK_KEY_Page_Up;
    case GDK_KEY_KP_Page_Down:
        return GDK_KEY_Page_Down;
    case GDK_KEY_KP_Insert:
        return GDK_KEY_Insert;
    case GDK_KEY_KP_Delete:
        return GDK_KEY_Delete;
    // ISO_Left_Tab is turned into Tab so that the Shift+Tab row can match.
    case GDK_KEY_ISO_Left_Tab:
        return GDK_KEY_Tab;
    default:
        // Lowercasing lets the letter rows, written as GDK_KEY_c and so on, match whatever case
        // the keymap reports.
        return gdk_keyval_to_lower(keyval);
    }
}

} // namespace

bool RunKeyBinding(SourceEditor& editor, unsigned keySymbol, int modifiers)
{
    // Digits are decided before the table: Ctrl+Shift+3 sets bookmark 3, Ctrl+3 goes to it,
    // Shift+Alt+3 folds to level 3; any other modifiers leave the digit unhandled.
    if (keySymbol >= GDK_KEY_0 && keySymbol <= GDK_KEY_9) {
        const int digit = static_cast<int>(keySymbol - GDK_KEY_0);
        Action action;
        if (modifiers == (C | S))
            action = Action::SetBookmark;
        else if (modifiers == C)
            action = Action::GoToBookmark;
        else if (modifiers == (S | A))
            action = Action::FoldLevel;
        else
            return false;
        Run(editor, Own(keySymbol, modifiers, action), digit);
        return true;
    }
    for (const auto& binding : Bindings()) {
        if (binding.key == keySymbol && binding.modifiers == modifiers) {
            Run(editor, binding, 0);
            return true;
        }
    }
    // False means the key is not the editor's own, and the caller passes the event on.
    return false;
}

void InstallKeyMap(SourceEditor& editor)
{
    // Clearing Scintilla's own key assignments leaves this map as the only thing that decides what
    // the keys do.
    editor.CmdKeyClearAll();
    editor.Bind(wxEVT_KEY_DOWN, [&editor](wxKeyEvent& event) {
        // Only Shift, Ctrl and Alt go into the set; any other modifier held is ignored for
        // matching.
        int modifiers = 0;
        if (event.ShiftDown())
            modifiers |= kShift;
        if (event.ControlDown())
            modifiers |= kCtrl;
        if (event.AltDown())
            modifiers |= kAlt;
        // Unmatched keys are skipped on to default handling, so ordinary characters still reach
        // the editor as typed text.
        if (!RunKeyBinding(editor, UnshiftedKeySymbol(event), modifiers))
            event.Skip();
    });
}

} // namespace tolvik
