// CHelpWindow: the program's help, one topic at a time, in a small window beside the main one.
#pragma once

#include <string>

#include "framework/controls.h"
#include "framework/dialog.h"

namespace zendral {

// The text of help topic `topic`, the template id of the window it describes, with its line
// breaks as an edit control shows them ("\r\n") and none at its end; empty when the program has
// no such topic.
std::string HelpText(UINT topic);

// Where a help window of `size` opens next to `owner` (screen coordinates): on the owner's
// right when it fits inside `workArea`, else on its left; when neither side has room, against
// the work area's edge on the side with more room, so that it covers as little of the owner as
// it can. Its top is level with the owner's, moved as far as needed to keep it inside the work
// area; a window larger than the work area keeps its top left corner inside.
//   owner (300, 200)-(700, 500), size 250 x 300, work area (0, 0)-(1280, 800) -> (700, 200)
//   the same in a work area of (0, 0)-(900, 800): no room on the right          -> (50, 200)
//   size 350 x 300 in a work area of (0, 0)-(800, 450): room on neither side    -> (0, 150)
POINT HelpWindowOrigin(const RECT& owner, SIZE size, const RECT& workArea);

// The help window (template IDD_HELP): a top-level window owned by the window given at
// construction, and modeless, so that the user can read it while typing figures. The topic's
// text is shown in a read-only multi-line edit, which wraps, scrolls, selects and copies, and
// which screen readers read like any edit field.
//
// Contract:
// - ShowTopic makes the window when there is none (placed by HelpWindowOrigin beside its
//   owner) and otherwise reuses it where the user left it. It shows the topic from its top,
//   unless that topic is already shown, which keeps the place the user scrolled to, and brings
//   the window forward with the keyboard focus in the text.
// - Esc, Alt+F4 and the close box destroy the window; the object stays and can show a topic
//   again. The system destroys the window with its owner, so it never keeps the program from
//   closing.
// - F1 in the help window asks for the topic it shows. Ctrl+A selects the whole text (as in
//   every dialog of the framework).
class CHelpWindow : public CDialog {
public:
    explicit CHelpWindow(CWnd* owner);
    ~CHelpWindow() override;

    // False, and nothing shown, if the program has no text for `topic` or the window cannot be
    // made.
    bool ShowTopic(UINT topic);
    // The topic shown last; 0 before the first.
    UINT Topic() const { return shownTopic; }

    UINT HelpTopic() const override { return shownTopic; }

protected:
    void BindControls(Binder& binder) override;
    bool OnInitDialog() override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;
    void OnCancel() override;

private:
    void PlaceBesideOwner();

    CEdit text;
    UINT shownTopic = 0;
};

}  // namespace zendral
