// FieldNote: a short note at a field about what was made of the text typed there.
#pragma once

#include <chrono>
#include <string>

#include "controls/field_tip.h"
#include "framework/controls.h"

namespace zendral {

// One note at a time, for the fields of one page, such as "Read as 25: ',000' was left out.
// Type figures without separators." at the price that "25,000" was typed into.
//
// Contract:
// - Show(field, note) shows `note` at `field` in a tip (CFieldTip, which keeps it clear of every
//   field) titled with the field's MSAA name; it replaces a note standing at any field. An empty
//   note shows nothing and takes a standing note away; so does a note that the system cannot
//   show or time (no tooltip window, no timer): nothing then stands, on the screen or to a
//   screen reader.
// - The note takes neither the focus nor activation and the pointer passes through it: the
//   person types on where Tab, Enter or a click left the focus.
// - While the note stands, the field's MSAA description is the note, a blank, then the
//   description the field had (its unit and ties, see CControl::SetAccessibleDescription): a
//   screen reader that asks the field for more hears the note. The note itself is an alert to
//   screen readers (role alert, named by its text), raised as it comes (EVENT_SYSTEM_ALERT), so
//   that it is heard wherever the focus has gone.
// - The note goes when the person changes the text of its field (FieldEdited), when its time
//   is up (Duration), on Hide (Esc on the page), when the program stops being the active one
//   (CFieldTip::DismissAll), or with the object; the field then gets its description back (not
//   when the object goes: the page and its fields go with it). It moves with its field.
// - The fields must outlive the object (declare it after them), or be hidden first.
class FieldNote {
public:
    FieldNote();
    FieldNote(const FieldNote&) = delete;
    FieldNote& operator=(const FieldNote&) = delete;
    ~FieldNote();

    void Show(CTextField& field, const std::string& note);
    void Hide();
    // The text of `window` changed and the person changed it (an edit, not the program's
    // rewrite): a note at that field goes, as it is about text no longer there.
    void FieldEdited(HWND window);

    // The note standing, or empty.
    const std::string& Text() const { return text; }
    // The tooltip window that shows it, or null before the first note.
    HWND ToolTipWindow() const { return tip.Hwnd(); }

    // How long `note` stands: two seconds to notice it, then a third of a second for every
    // word, a pace of 180 words a minute, slower than most people read a sentence; never less
    // than the time the person set for notifications to stay (Windows' "Show notifications
    // for" setting, SPI_GETMESSAGEDURATION, 5 seconds unless changed).
    static std::chrono::milliseconds Duration(const std::string& note);

private:
    // The tip, whose own timer is the note's time.
    class Tip : public CFieldTip {
    public:
        explicit Tip(FieldNote& owner) : note(owner) {}
        using CFieldTip::StartOwnTimer;
        using CFieldTip::StopOwnTimer;

    protected:
        void OnOwnTimer() override;
        void OnDismissed() override;
        void OnShown() override;
        AccessibleFacts Accessible() const override;

    private:
        FieldNote& note;
    };

    Tip tip;
    std::string text;
    CTextField* field = nullptr;
    std::string fieldDescription;
};

}  // namespace zendral
