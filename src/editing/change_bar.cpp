// The change bar.
#include "editing/change_bar.h"

namespace tolvik {

ChangeBar::ChangeBar(wxStyledTextCtrl& editor, int margin, int changedMarker, int savedMarker)
    : editor_(editor)
    , margin_(margin)
    , changedMarker_(changedMarker)
    , savedMarker_(savedMarker)
{
}

void ChangeBar::SetUpMargin()
{
    editor_.SetMarginType(margin_, wxSTC_MARGIN_SYMBOL);
    editor_.SetMarginWidth(margin_, 4);
    // Only these two markers are drawn in the change bar; markers for other margins stay out of
    // it.
    editor_.SetMarginMask(margin_, (1 << changedMarker_) | (1 << savedMarker_));
    editor_.MarkerDefine(changedMarker_, wxSTC_MARK_FULLRECT, wxColour(252, 233, 0), wxColour(252, 233, 0));
    editor_.MarkerDefine(savedMarker_, wxSTC_MARK_FULLRECT, wxColour(0, 192, 0), wxColour(0, 192, 0));
}

void ChangeBar::MarkChanged(int first, int last)
{
    // Lines are 0-based and the range is cut at the text's end; the green marker is removed and
    // yellow is added only when missing, so a line never carries both colours or two yellow
    // markers.
    for (int line = first; line <= last && line < editor_.GetLineCount(); ++line) {
        editor_.MarkerDelete(line, savedMarker_);
        if (!(editor_.MarkerGet(line) & (1 << changedMarker_)))
            editor_.MarkerAdd(line, changedMarker_);
    }
}

void ChangeBar::MarkSaved()
{
    // Every yellow line turns green; lines already green stay green until they are edited again.
    for (int line = editor_.MarkerNext(0, 1 << changedMarker_); line >= 0;
         line = editor_.MarkerNext(line + 1, 1 << changedMarker_)) {
        editor_.MarkerDelete(line, changedMarker_);
        editor_.MarkerAdd(line, savedMarker_);
    }
}

} // namespace tolvik
