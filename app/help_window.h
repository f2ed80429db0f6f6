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

// Where the help window opens, in screen coordinates: beside `owner`, whose `results` (a part
// of it) the user goes on reading while help is open, inside `workArea`, at `preferred` size or
// smaller, never smaller than `smallest` unless the work area is:
// 1. beside the owner at its preferred size: on its right, else its left, else below it, else
//    above it, wherever the room there holds it whole;
// 2. else beside the owner sized down to the room there is, on the side where it keeps the
//    largest area, if that leaves it at least its smallest size both ways;
// 3. else the same two steps beside the results alone, over the rest of the owner (empty
//    `results`: the owner again);
// 4. else at its smallest size where it covers the least of the results (the first such side
//    in the order above).
// Beside a rectangle, the window lines up with its top (on its right or left) or with its left
// edge (below or above), moved as far as needed to lie inside the work area.
//   owner (300, 200)-(700, 500), results (500, 220)-(690, 480), 250 x 300 at least 150 x 120:
//   work area (0, 0)-(1280, 800): on the right             -> (700, 200)-(950, 500)
//   (0, 0)-(900, 800): the right is short, the left not     -> (50, 200)-(300, 500)
//   (100, 0)-(800, 850): short on both sides, not below     -> (300, 500)-(550, 800)
//   (100, 0)-(800, 700): short all round; 200 x 300 on the left keeps more than 250 x 200
//   below or above, and the right's 100 is too narrow       -> (100, 200)-(300, 500)
//   (250, 150)-(800, 550): too short all round the owner; left of the results, whole
//                                                           -> (250, 220)-(500, 520)
//   owner (300, 200)-(700, 500), results (320, 220)-(690, 480), work area (280, 180)-(720, 520):
//   no room anywhere; 150 x 120 below covers 12,000 pixels of the results, on the left 13,200,
//   on the right 14,400, above 12,000 too, but below comes first -> (320, 400)-(470, 520)
RECT HelpWindowRect(const RECT& owner, const RECT& results, SIZE preferred, SIZE smallest,
                    const RECT& workArea);

// The help window (template IDD_HELP): a top-level window owned by the window given at
// construction, and modeless, so that the user can read it while typing figures. The topic's
// text is shown in a read-only multi-line edit, which wraps, scrolls, selects and copies, and
// which screen readers read like any edit field.
//
// Contract:
// - ShowTopic makes the window when there is none, at the size its template gives it or as
//   much of it as there is room for, placed by HelpWindowRect beside its owner, leaving in view
//   the part of the owner given at construction, and otherwise reuses it where and as large as
//   the user left it. It shows the topic from the paragraph asked for, that paragraph's first
//   line at the top of the window with the caret at its start, or without one from the topic's
//   top, unless that topic is already shown, which keeps the place the user scrolled to; and it
//   brings the window forward with the keyboard focus in the text.
// - The window has a sizing border; the text fills it and wraps again to every new width. It
//   cannot be made smaller than SmallestSize, which keeps kSmallestLineUnits of text a line
//   (about 30 characters, a few words) and kSmallestHeightUnits of it in view.
// - Esc, Alt+F4 and the close box destroy the window; the object stays and can show a topic
//   again. The system destroys the window with its owner, so it never keeps the program from
//   closing.
// - Help asked for in the help window is the topic it shows (HelpTopic). Its keys, F1, F6 and
//   Ctrl+A among them, are the program's (CMainDialog::Keys).
class CHelpWindow : public CDialog {
public:
    // `keepInView`: the part of the owner, in screen coordinates, that the window leaves in view
    // where it can when it is made (see HelpWindowRect); empty for none but the owner itself.
    explicit CHelpWindow(CWnd* owner, const RECT& keepInView = {});
    ~CHelpWindow() override;

    // The text area that the window keeps at the least, in dialog units of its font, margins and
    // scroll bar aside: 30 average characters across, 8 lines of text high.
    static constexpr int kSmallestLineUnits = 120;
    static constexpr int kSmallestHeightUnits = 64;
    // The least size of the window, frame included, in pixels; zero without a window.
    SIZE SmallestSize() const;

    // False, and nothing shown, if the program has no text for `topic` or the window cannot be
    // made. `paragraph` is the opening words of a paragraph of the topic (a line of its text);
    // empty, or not found, for none.
    bool ShowTopic(UINT topic, const std::string& paragraph = {});
    // Where in `text` the paragraph that opens with `opening` starts, or npos.
    static std::size_t ParagraphStart(const std::string& text, const std::string& opening);
    UINT HelpTopic() const override { return shownTopic; }
    // Moves the window, shown, off `control` (in screen coordinates) of its owner where it covers
    // it, as when it is placed beside the owner with `control` to keep in view, at its size or
    // smaller: the person typing there sees the field.
    void MoveClearOf(const RECT& control);

protected:
    void BindControls(Binder& binder) override;
    bool OnInitDialog() override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;
    void OnCancel() override;
    void OnSize(UINT type, SIZE client) override;
    void OnGetMinMaxInfo(MINMAXINFO& limits) override;
    void OnDpiChanged(UINT newDpi, const RECT& suggested) override;

private:
    void PlaceBesideOwner();
    // The text's margins, kTextMarginUnits of the window's font.
    void SetTextMargins();

    CEdit text;
    RECT keptInView;
    UINT shownTopic = 0;
};

}  // namespace zendral
