// CFieldTip: the system's balloon tooltip, pointing at a field, shown by the program.
#pragma once

#include <string>

#include "framework/controls.h"

namespace zendral {

// A balloon tip that stands at one field at a time, its stem pointing at the field (see Place),
// its body below the stem (or above, where the screen has no room below). It is shown and hidden by
// the program alone, never by the pointer, and the pointer passes through it; like every
// tooltip it takes neither the focus nor activation, and the system announces it to screen
// readers as it shows (EVENT_OBJECT_SHOW of a window of role tooltip, named by its text).
//
// A tip that is not standing yet shows once the messages already waiting are handled (a timer
// of the shortest time): after a change of focus in progress, which Wine ends by raising the
// top-level window, without a window manager, over every pop-up shown meanwhile.
//
// Tips of one thread keep out of each other's way: a tip placed Right of a field under which a
// tip placed Below stands points at the foot of that tip instead, so that it stands under it,
// and tips placed Below stand over tips placed Right where they meet. (The figure that a tip
// Below shows is never covered by a tip Right.)
//
// The tooltip window is made when a tip is first shown, in the font of the field it is first shown
// at (the message font at its dialog's DPI), and destroyed with the object. The
// fields it is shown at must outlive the object, or be told to it with Hide first.
class CFieldTip : public CToolTipCtrl {
public:
    CFieldTip();
    ~CFieldTip() override;

    // Where the stem points, and so where the body stands.
    enum class Place {
        // The field's lower left corner: the body stands under the field and what follows it
        // below, starting at the field's left edge.
        Below,
        // The middle of the field's right edge: the body stands right of the field from its
        // lower half down, beside the fields under it, not over them (where a field that the
        // body would reach is wider, the stem points that much further right).
        Right,
    };

    // Shows `text` at `field`, in lines of at most `lineWidth` pixels broken at blanks, with
    // `title` in bold above it after the information icon when `title` is not empty. A tip
    // standing at another field goes there; one standing at this field takes the new text.
    void ShowAt(const CWnd& field, Place place, const std::string& text, int lineWidth,
                const std::string& title = {});
    // Hides the tip, or keeps it from showing; nothing when none stands.
    void Hide();

    // The field the tip stands at, or null.
    HWND Field() const { return IsShown() ? field : nullptr; }
    // The text it shows (its lines joined as given); empty when none stands.
    std::string ShownText() const;

    // To screen readers the tip is a tooltip named by its text, also where the system's
    // standard object knows no tooltips (Wine's calls it a client area).
    AccessibleFacts Accessible() const override;

protected:
    // The tip's own timer; an override passes the ids it does not know to this one.
    void OnTimer(UINT_PTR id) override;

private:
    // Where the stem points now.
    POINT Anchor() const;
    // Moves the tips of Place::Right out of the way of those of Place::Below, and these on top.
    static void Arrange();

    // The field whose tool the tooltip holds, once it holds one.
    HWND field = nullptr;
    const CWnd* fieldObject = nullptr;
    Place place = Place::Below;
    // From ShowAt to Hide: standing, or about to.
    bool wanted = false;
    std::string title;
};

}  // namespace zendral
