#include "controls/hyperlink_static.h"

#include <utility>

#include "controls/fit_to_text.h"
#include "controls/link_cursor.h"
#include "controls/open_address.h"
#include "controls/open_error.h"
#include "framework/dialog.h"

namespace zendral {
namespace {

// The one tool of a label's tooltip: an id, not the label's window handle.
constexpr UINT kToolId = 1;

// What MSAA calls following a link.
constexpr char kDefaultAction[] = "Jump";

// Every other pixel of the rectangle's edge, as the system's focus rectangle, but drawn over
// rather than inverted: the label draws its text without erasing what lies beneath, so a
// repaint of the text alone (hover, visited) must leave the frame as it was.
void DrawDottedFrame(HDC dc, const RECT& rect, COLORREF colour) {
    for (LONG x = rect.left; x < rect.right; x += 2) {
        SetPixelV(dc, x, rect.top, colour);
        SetPixelV(dc, x, rect.bottom - 1, colour);
    }
    for (LONG y = rect.top; y < rect.bottom; y += 2) {
        SetPixelV(dc, rect.left, y, colour);
        SetPixelV(dc, rect.right - 1, y, colour);
    }
}

}  // namespace

CHyperlinkStatic::CHyperlinkStatic() = default;

CHyperlinkStatic::~CHyperlinkStatic() {
    if (Hwnd()) {
        // The control may outlive its label (a dialog destroyed after its members): it must
        // neither keep the capture nor draw with the font deleted below.
        isOver = FALSE;
        if (GetCapture() == Hwnd()) ReleaseCapture();
        Send(WM_SETFONT, 0, FALSE);
    }
    linkFont.Reset();
}

std::set<std::string>& CHyperlinkStatic::VisitedAddresses() {
    static std::set<std::string> visited;
    return visited;
}

void CHyperlinkStatic::SetLinkAddress(std::string address) {
    linkAddress = std::move(address);
    isVisited = VisitedAddresses().contains(linkAddress);
    if (!Hwnd()) return;
    FitToText();
    toolTip.UpdateTipText(linkAddress, *this, kToolId);
}

void CHyperlinkStatic::SetVisited(BOOL visited) {
    isVisited = visited;
    if (visited) {
        VisitedAddresses().insert(linkAddress);
    } else {
        VisitedAddresses().erase(linkAddress);
    }
    if (Hwnd()) InvalidateRect(Hwnd(), nullptr, TRUE);
}

bool CHyperlinkStatic::PreTranslateMessage(MSG& message) {
    toolTip.RelayEvent(&message);
    return CStatic::PreTranslateMessage(message);
}

void CHyperlinkStatic::PreSubclassWindow() {
    // Without SS_NOTIFY the static control reports no clicks; without WS_TABSTOP the keyboard
    // never reaches it.
    SetWindowLongW(Hwnd(), GWL_STYLE, static_cast<LONG>(Style() | SS_NOTIFY | WS_TABSTOP));
    if (linkAddress.empty()) linkAddress = Text();
    if (Text().empty()) SetText(linkAddress);
    isVisited = VisitedAddresses().contains(linkAddress);
    CreateLinkFont();
    // Without an underlined copy the label keeps its dialog's font, not the system's.
    if (linkFont) Send(WM_SETFONT, reinterpret_cast<WPARAM>(linkFont.Get()), TRUE);
    // Fitted by the alignment the template gave, then centred: the text stands where that
    // alignment put it, inside the margin that the focus frame takes.
    FitToText();
    SetWindowLongW(Hwnd(), GWL_STYLE,
                   static_cast<LONG>((Style() & ~SS_TYPEMASK) | SS_CENTER | SS_CENTERIMAGE));
    LoadLinkCursor();
    const RECT client = ClientRect();
    if (toolTip.Create(*this)) toolTip.AddTool(*this, kToolId, client, linkAddress);
    CStatic::PreSubclassWindow();
}

void CHyperlinkStatic::CreateLinkFont() {
    // A control without a font of its own draws with the system font: underline that one.
    HGDIOBJ current = reinterpret_cast<HGDIOBJ>(Send(WM_GETFONT));
    if (current == nullptr) current = GetStockObject(SYSTEM_FONT);
    LOGFONTW description{};
    constexpr int kSize = static_cast<int>(sizeof description);
    if (GetObjectW(current, kSize, &description) != kSize) return;
    description.lfUnderline = 1;
    linkFont.CreateIndirect(description);
}

void CHyperlinkStatic::FitToText() {
    if (Hwnd()) FitWindowToText(Hwnd(), reinterpret_cast<HFONT>(Send(WM_GETFONT)), kFocusMargin);
}

void CHyperlinkStatic::LoadLinkCursor() {
    if (!linkCursor) linkCursor = LoadLinkHandCursor();
}

COLORREF CHyperlinkStatic::TextColour() const {
    // One colour for every state: the theme's highlight colour is the background of selected
    // text, and need not read well on the dialog's background.
    if (highContrast()) return colours(COLOR_HOTLIGHT);
    const COLORREF wanted = isOver      ? colours(COLOR_HIGHLIGHT)
                            : isVisited ? kVisitedColour
                                        : kLinkColour;
    // The text stands on its dialog's background: a page's themed one, or the face colour.
    const CDialog* dialog = CDialog::FromHandle(GetParent(Hwnd()));
    const COLORREF background = (dialog ? dialog->ThemedBackgroundBehind(Hwnd()) : std::nullopt)
                                    .value_or(colours(COLOR_3DFACE));
    return ReadableTextColour(wanted, colours(COLOR_HOTLIGHT), background);
}

HBRUSH CHyperlinkStatic::OnReflectedCtlColor(HDC dc, UINT) {
    SetTextColor(dc, TextColour());
    SetBkMode(dc, TRANSPARENT);
    // Paint no background: the dialog's shows through.
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

BOOL CHyperlinkStatic::OnSetCursor(HWND, UINT, UINT) {
    if (!linkCursor) return FALSE;
    SetCursor(linkCursor.Get());
    return TRUE;
}

void CHyperlinkStatic::OnMouseMove(UINT flags, POINT point) {
    CStatic::OnMouseMove(flags, point);
    if (!isOver) {
        isOver = TRUE;
        RedrawNow();
        // Held until the pointer leaves, so that the label sees the move that leaves it.
        SetCapture(Hwnd());
        return;
    }
    const RECT client = ClientRect();
    if (!PtInRect(&client, point)) LeaveHover();
}

void CHyperlinkStatic::OnCaptureChanged(HWND newCapture) {
    CStatic::OnCaptureChanged(newCapture);
    // Another window took the capture or the program was switched away from: the label
    // would not see the pointer leave, so it leaves the hover state now.
    if (isOver && newCapture != Hwnd()) {
        isOver = FALSE;
        RedrawNow();
    }
}

void CHyperlinkStatic::LeaveHover() {
    isOver = FALSE;  // first: releasing the capture reports its loss back to this label
    if (GetCapture() == Hwnd()) ReleaseCapture();
    RedrawNow();
}

void CHyperlinkStatic::RedrawNow() {
    RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CHyperlinkStatic::OnPaint() {
    CStatic::OnPaint();
    if (!ShowsFocusFrame()) return;
    const ClientDC dc(Hwnd());
    DrawDottedFrame(dc.Get(), ClientRect(), TextColour());
}

bool CHyperlinkStatic::ShowsFocusFrame() const {
    return GetFocus() == Hwnd() && (Send(WM_QUERYUISTATE) & UISF_HIDEFOCUS) == 0;
}

// The frame lies over the dialog's background: taking it away takes the dialog's repaint.
void CHyperlinkStatic::RedrawOverBackground() {
    HWND parent = GetParent(Hwnd());
    if (!parent) return;
    RECT area{};
    GetWindowRect(Hwnd(), &area);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&area), 2);
    RedrawWindow(parent, &area, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CHyperlinkStatic::OnSetFocus(HWND previousFocus) {
    CStatic::OnSetFocus(previousFocus);
    RedrawOverBackground();
}

void CHyperlinkStatic::OnKillFocus(HWND newFocus) {
    CStatic::OnKillFocus(newFocus);
    RedrawOverBackground();
}

void CHyperlinkStatic::OnUpdateUIState(WORD action, WORD cues) {
    CStatic::OnUpdateUIState(action, cues);
    if (cues & UISF_HIDEFOCUS) RedrawOverBackground();
}

AccessibleFacts CHyperlinkStatic::Accessible() const {
    AccessibleFacts facts;
    facts.name = Text();
    facts.role = ROLE_SYSTEM_LINK;
    facts.value = linkAddress;
    facts.defaultAction = kDefaultAction;
    facts.addedState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_LINKED;
    if (isVisited) facts.addedState |= STATE_SYSTEM_TRAVERSED;
    return facts;
}

void CHyperlinkStatic::OnAccessibleDefaultAction() {
    Open();
}

bool CHyperlinkStatic::OnReflectedCommand(WORD code) {
    if (code != STN_CLICKED) return false;
    Open();
    return true;
}

void CHyperlinkStatic::Open() {
    const int result = OpenAddress(linkAddress, SW_SHOW);
    // The outcome of this attempt: a failure after an earlier success clears the flag.
    SetVisited(result > 32);
    if (isVisited) return;
    MessageBeep(MB_ICONEXCLAMATION);
    ReportOpenError(result);
}

}  // namespace zendral
