#include "controls/figure_edit.h"

#include <algorithm>

#include "framework/gdi.h"
#include "framework/text.h"

namespace zendral {
namespace {
constexpr char kCutMark = '#';

// The longest text that a tooltip shows (INFOTIPSIZE, less its terminating zero): only pasted
// text reaches it, the widest figure (1.8e308) has 312 characters.
constexpr std::size_t kLongestTip = INFOTIPSIZE - 1;

// `text` in lines of `length` characters; past what a tooltip holds it ends in "...".
std::string InLines(const std::string& text, std::size_t length) {
    std::string lines;
    for (std::size_t start = 0; start < text.size(); start += length) {
        if (start > 0) lines += '\n';
        lines += text.substr(start, length);
    }
    if (lines.size() > kLongestTip) lines = lines.substr(0, kLongestTip - 3) + "...";
    return lines;
}
}  // namespace

RECT CFigureEdit::FormatRect() const {
    RECT rect{};
    Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// Measured in a memory device context: text measures the same there in the same font, and a
// window's own device context, taken at every paint of every field, costs a call to the window
// server for the window's visible region (a third of a millisecond a field under Wine).
int CFigureEdit::TextWidth(const std::string& text) const {
    const UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    if (!dc) return 0;
    const ScopedSelectObject font(dc.Get(), reinterpret_cast<HFONT>(Send(WM_GETFONT)));
    SIZE extent{};
    const std::wstring wide = Widen(text);
    GetTextExtentPoint32W(dc.Get(), wide.c_str(), static_cast<int>(wide.size()), &extent);
    return extent.cx;
}

bool CFigureEdit::TextFits() const {
    const RECT format = FormatRect();
    return TextWidth(Text()) <= format.right - format.left;
}

std::string CFigureEdit::ShownText() const {
    if (!Hwnd() || TextFits()) return Text();
    const RECT format = FormatRect();
    const int markWidth = std::max(1, TextWidth(std::string(1, kCutMark)));
    const int marks = std::max(1, static_cast<int>(format.right - format.left) / markWidth);
    return std::string(static_cast<std::size_t>(marks), kCutMark);
}

void CFigureEdit::OnPaint() {
    if (GetFocus() == Hwnd() || TextFits()) {
        CEdit::OnPaint();
        return;
    }
    const PaintDC dc(Hwnd());
    // The colours the dialog gives this field, as the control itself would ask for them.
    const LONG_PTR style = Style();
    const bool looksStatic = (style & ES_READONLY) || !IsWindowEnabled(Hwnd());
    HWND parent = GetParent(Hwnd());
    HBRUSH background =
        parent ? reinterpret_cast<HBRUSH>(SendMessageW(
                     parent, looksStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                     reinterpret_cast<WPARAM>(dc.Get()), reinterpret_cast<LPARAM>(Hwnd())))
               : nullptr;
    if (!background) background = GetSysColorBrush(looksStatic ? COLOR_3DFACE : COLOR_WINDOW);
    const RECT client = ClientRect();
    FillRect(dc.Get(), &client, background);

    const ScopedSelectObject font(dc.Get(), reinterpret_cast<HFONT>(Send(WM_GETFONT)));
    SetBkMode(dc.Get(), TRANSPARENT);
    RECT format = FormatRect();
    const UINT alignment = (style & ES_RIGHT)    ? DT_RIGHT
                           : (style & ES_CENTER) ? DT_CENTER
                                                 : DT_LEFT;
    const std::wstring shown = Widen(ShownText());
    DrawTextW(dc.Get(), shown.c_str(), static_cast<int>(shown.size()), &format,
              DT_SINGLELINE | DT_NOPREFIX | alignment);
}

// The edit control repaints only its selection when the focus comes or goes; the whole field
// changes between the figure and the marks.
void CFigureEdit::OnSetFocus(HWND previous) {
    CEdit::OnSetFocus(previous);
    InvalidateRect(Hwnd(), nullptr, TRUE);
    UpdateWholeFigureTip();
}

void CFigureEdit::OnKillFocus(HWND next) {
    CEdit::OnKillFocus(next);
    InvalidateRect(Hwnd(), nullptr, TRUE);
    wholeFigureTip.Hide();
}

// The edit control scrolls its text to show the caret, which a whole selection puts at the end.
void CFigureEdit::OnSetSel(int start, int end) {
    const int length = GetWindowTextLengthW(Hwnd());
    const bool whole = start == 0 && (end < 0 || end >= length) && length > 0;
    if (!whole || TextFits()) {
        CEdit::OnSetSel(start, end);
        return;
    }
    // The same selection with the caret at its start, which this handler passes on as it is.
    Send(EM_SETSEL, static_cast<WPARAM>(length), 0);
}

bool CFigureEdit::OnReflectedCommand(WORD code) {
    if (code == EN_CHANGE && GetFocus() == Hwnd()) UpdateWholeFigureTip();
    // The page hears of the change too.
    return false;
}

void CFigureEdit::UpdateWholeFigureTip() {
    if (GetFocus() != Hwnd() || TextFits()) {
        wholeFigureTip.Hide();
        return;
    }
    // No blank in a figure: the lines are the ones given, however wide.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    wholeFigureTip.ShowAt(*this, InLines(Text(), kTipLineLength), work.right - work.left);
}

// The edit control places the caret before it takes the focus, and the field that loses the focus
// may then rewrite this one, which puts the caret back at the start: the focus is taken first.
void CFigureEdit::OnLButtonDown(UINT flags, POINT point) {
    if (GetFocus() != Hwnd()) SetFocus(Hwnd());
    CEdit::OnLButtonDown(flags, point);
}

}  // namespace zendral
