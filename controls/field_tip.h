// CFieldTip: the system's tooltip, standing beside a field, shown by the program.
#pragma once

#include <chrono>

#include <span>
#include <string>

#include "framework/controls.h"

namespace zendral {

// Where a tip of `size` stands at a field at `field` in a window at `window` (all in screen
// coordinates), inside `workArea`, `gap` pixels from the field (see CFieldTip for the order of
// the places tried): the first place clear of `keepClear` and `mustClear`; where there is none,
// the first clear of `mustClear`; where there is none either, the first clear of the field.
RECT FieldTipRect(SIZE size, const RECT& field, const RECT& window, const RECT& workArea,
                  std::span<const RECT> keepClear, std::span<const RECT> mustClear, int gap);

// A tip that stands at one field at a time, shown and hidden by the program alone, never by the
// pointer; the pointer passes through it. Like every tooltip it takes neither the focus nor
// activation, and the system announces it to screen readers as it shows (EVENT_OBJECT_SHOW of a
// window of role tooltip, named by its text).
//
// Where it stands: it never covers what a person reads or types in. It keeps clear of every
// field of that dialog (the controls that Tab stops at) and of the other tips standing, and stays
// inside the work area of the field's monitor. It takes the first place that allows this of:
// under the field, above it, right of it, left of it (each touching the field, slid along it to
// stay on the screen), then under or above the whole window. On a screen too small for that it
// may cover other fields the person is not in, but never its own, the one with the focus, a
// read-only field (a figure being read) nor another tip; where not even that can be, it keeps
// clear of its own field.
//
// A tip that is not standing yet shows once the messages already waiting are handled (a timer
// of the shortest time): after a change of focus in progress, so that it keeps clear of where
// the focus lands, and after Wine, without a window manager, has raised the top-level window over
// every pop-up shown meanwhile.
//
// The window the fields are in tells the tips when it moves (FollowFields: each tip standing
// takes its place again beside its field) and when the program stops being the active one
// (DismissAll).
//
// The tooltip window is made when a tip is first shown, in the font of the field it is first shown
// at (the message font at its dialog's DPI), and destroyed with the object. The
// fields it is shown at must outlive the object, or be told to it with Hide first.
class CFieldTip : public CToolTipCtrl {
public:
    CFieldTip();
    ~CFieldTip() override;

    // Shows `text` at `field`, in lines of at most `lineWidth` pixels broken at blanks, with
    // `title` in bold above it after the information icon when `title` is not empty. A tip
    // standing at another field goes there; one standing at this field takes the new text and
    // its place for the new size. False, and no tip, when the system cannot make the tooltip or
    // its timer.
    bool ShowAt(const CWnd& field, const std::string& text, int lineWidth,
                const std::string& title = {});
    // Hides the tip, or keeps it from showing; nothing when none stands.
    void Hide();

    // The text it shows (its lines joined as given); empty when none stands.
    std::string ShownText() const;

    // Every tip of this thread standing takes its place again beside its field.
    static void FollowFields();
    // Every tip of this thread is dismissed (OnDismissed).
    static void DismissAll();

    // To screen readers the tip is a tooltip named by its text, also where the system's
    // standard object knows no tooltips (Wine's calls it a client area).
    AccessibleFacts Accessible() const override;

protected:
    // A timer for a derived tip's own use, on the tooltip's window beside the tip's own: `after`
    // from now, OnOwnTimer, once; started again, it counts from now. False, and no timer, without
    // a window or when the system cannot make the timer.
    bool StartOwnTimer(std::chrono::milliseconds after);
    void StopOwnTimer();
    virtual void OnOwnTimer() {}

    // The tooltip window's timers: the tip's, the derived tip's and the control's own.
    void OnTimer(UINT_PTR id) final;
    // The program no longer wants the tip where it stood (DismissAll); the base hides it. A tip
    // that keeps state of its own about what it shows overrides this to drop it too.
    virtual void OnDismissed();
    // The tip has just come to stand (it was not standing before).
    virtual void OnShown() {}

private:
    // Moves the standing tip to the place its field and its size give it now.
    void Place();

    // The field whose tool the tooltip holds, once it holds one.
    HWND field = nullptr;
    const CWnd* fieldObject = nullptr;
    // From ShowAt to Hide: standing, or about to.
    bool wanted = false;
    std::string title;
};

}  // namespace zendral
