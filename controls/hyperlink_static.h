// CHyperlinkStatic: a static text of a dialog that shows an address as a clickable link.
#pragma once

#include <set>
#include <string>

#include "framework/contrast.h"
#include "framework/controls.h"
#include "framework/gdi.h"
#include "framework/high_contrast.h"

namespace zendral {

// Takes over a static control when its dialog binds it. From then on the control draws its
// text underlined, in the link colour, the hover colour while the pointer is over it, or the
// visited colour after its address was opened; it shows a hand cursor (the help viewer's, else
// the system's, see LoadLinkHandCursor) and a tooltip with its address, and a click opens the
// address through the shell (see OpenAddress), reporting a failure in the application's message
// box.
//
// The address is the control's own text unless SetLinkAddress gives another; a control with
// empty text shows its address. The control is moved and sized to fit its text with a margin of
// kFocusMargin pixels on every side, the text keeping the place that its alignment style gives
// it; from then on the control centres its text (SS_CENTER, SS_CENTERIMAGE), which stands thus
// in the middle of the margin.
//
// From the keyboard: the label is a tab stop; with the focus it shows a dotted frame (unless
// the dialog manager hides focus cues, as after the mouse was used) on its edge, in the margin,
// clear of the text and its underline. Open does what a click does, for the program's keys. To
// screen readers (MSAA) it is a link named by its text, with the address as its value, focusable,
// linked, traversed once visited, and a default action ("Jump") that opens it as a click does.
//
// Its colours: the link colour, the visited colour, and while the pointer is over it the
// scheme's highlight colour. It draws no background of its own, so its text stands on its
// dialog's: a page's themed background (CDialog::ThemedBackgroundBehind), or, with the classic
// look, the scheme's face colour (COLOR_3DFACE); a colour that would not read there
// (ReadableTextColour) gives way to the scheme's colour for links (COLOR_HOTLIGHT), or, should that
// not read either, to black or white. Under high contrast (see SystemHighContrast) it draws in the
// scheme's colour for links in every state.
class CHyperlinkStatic : public CStatic {
public:
    // The room between the label's edge and its text, in pixels: the focus frame's one pixel
    // and one pixel clear of the text.
    static constexpr int kFocusMargin = 2;

    CHyperlinkStatic();
    ~CHyperlinkStatic() override;

    // Replaces the address that a click opens and the tooltip shows; the shown text stays.
    // Before the control is bound it only stores the address, which the binding then keeps.
    void SetLinkAddress(std::string address);
    // Sets whether the link counts as visited and repaints it in the matching colour. The program
    // remembers it of the address while it runs: a link to it made later (the page shown again)
    // starts visited.
    void SetVisited(BOOL visited);
    // Forgets every address visited, as a fresh start of the program does (for tests, which run
    // many programs' worth of pages in one process).
    static void ForgetVisitedForTesting() { VisitedAddresses().clear(); }

    // Opens the address as a click does: the link is then visited, or, when nothing can open
    // it, the failure is reported and the link is no longer visited.
    void Open();

    // Lets the tooltip see the messages meant for the label.
    bool PreTranslateMessage(MSG& message) override;

    AccessibleFacts Accessible() const override;

    // Makes the label ask `query` whether high contrast is on, in place of the system.
    void SetHighContrastQueryForTesting(HighContrastQuery query) { highContrast = query; }
    // Makes the label read the colour scheme from `query`, in place of the system.
    void SetSystemColoursForTesting(SystemColourQuery query) { colours = query; }

protected:
    void PreSubclassWindow() override;
    BOOL OnSetCursor(HWND window, UINT hitTest, UINT mouseMessage) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnCaptureChanged(HWND newCapture) override;
    bool OnReflectedCommand(WORD code) override;
    HBRUSH OnReflectedCtlColor(HDC dc, UINT message) override;
    void OnPaint() override;
    void OnSetFocus(HWND previousFocus) override;
    void OnKillFocus(HWND newFocus) override;
    void OnUpdateUIState(WORD action, WORD cues) override;
    void OnAccessibleDefaultAction() override;

private:
    COLORREF TextColour() const;
    bool ShowsFocusFrame() const;
    void RedrawOverBackground();
    void FitToText();
    void LoadLinkCursor();
    void CreateLinkFont();
    void LeaveHover();
    void RedrawNow();

    // The colours of a link not yet visited and of one visited, as web browsers have them.
    static constexpr COLORREF kLinkColour = RGB(0, 0, 238);
    static constexpr COLORREF kVisitedColour = RGB(85, 26, 139);

    BOOL isOver = FALSE;
    BOOL isVisited = FALSE;
    std::string linkAddress;
    // The addresses opened while the program runs (SetVisited).
    static std::set<std::string>& VisitedAddresses();
    CFont linkFont;
    UniqueCursor linkCursor;
    CToolTipCtrl toolTip;
    HighContrastQuery highContrast = &SystemHighContrast;
    SystemColourQuery colours = &SystemColour;
};

}  // namespace zendral
