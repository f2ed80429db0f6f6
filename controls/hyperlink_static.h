// CHyperlinkStatic: a static text of a dialog that shows an address as a clickable link.
#pragma once

#include <string>

#include "framework/controls.h"
#include "framework/gdi.h"

namespace zendral {

// Takes over a static control when its dialog binds it. From then on the control draws its
// text underlined, in the link colour, the hover colour while the pointer is over it, or the
// visited colour after its address was opened; it shows a hand cursor (the help viewer's, else
// the system's, see LoadLinkHandCursor) and a tooltip with its address, and a click opens the
// address through the shell (see OpenAddress), reporting a failure in the application's message
// box.
//
// The address is the control's own text unless SetLinkAddress gives another; a control with
// empty text shows its address. The control is moved and sized to fit its text, keeping the
// edge or middle that its alignment style names.
class CHyperlinkStatic : public CStatic {
public:
    CHyperlinkStatic();
    ~CHyperlinkStatic() override;

    // Replaces the address that a click opens and the tooltip shows; the shown text stays.
    // Before the control is bound it only stores the address, which the binding then keeps.
    void SetLinkAddress(std::string address);
    // Sets whether the link counts as visited and repaints it in the matching colour.
    void SetVisited(BOOL visited);

    // Lets the tooltip see the messages meant for the label.
    bool PreTranslateMessage(MSG& message) override;

protected:
    void PreSubclassWindow() override;
    BOOL OnSetCursor(HWND window, UINT hitTest, UINT mouseMessage) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnCaptureChanged(HWND newCapture) override;
    bool OnReflectedCommand(WORD code) override;
    HBRUSH OnReflectedCtlColor(HDC dc, UINT message) override;

private:
    void OnLinkClicked();
    void FitToText();
    void LoadLinkCursor();
    void CreateLinkFont();
    void LeaveHover();
    void RedrawNow();

    COLORREF linkColor;
    COLORREF visitedColor;
    COLORREF hoverColor;
    BOOL isOver = FALSE;
    BOOL isVisited = FALSE;
    BOOL underline = TRUE;
    BOOL adjustToFit = TRUE;
    std::string linkAddress;
    CFont linkFont;
    UniqueCursor linkCursor;
    CToolTipCtrl toolTip;
};

}  // namespace zendral
