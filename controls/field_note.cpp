#include "controls/field_note.h"

#include <algorithm>

#include "framework/dpi.h"

namespace zendral {
namespace {

// The widest line of a note at 96 dots per inch: some 45 characters of the tooltip's font, so
// that the longest note takes three or four lines beside the field.
constexpr int kLineWidthAt96Dpi = 260;

constexpr std::chrono::milliseconds kNoticing{2000};
constexpr std::chrono::milliseconds kPerWord{333};
constexpr std::chrono::milliseconds kSystemDefault{5000};

// At the DPI of the screen the field stands on, as the field's own font is.
int LineWidth(HWND field) {
    return MulDiv(kLineWidthAt96Dpi, static_cast<int>(WindowDpi(field)), 96);
}

std::chrono::milliseconds SystemMessageDuration() {
    ULONG seconds = 0;
    if (!SystemParametersInfoW(SPI_GETMESSAGEDURATION, 0, &seconds, 0) || seconds == 0) {
        return kSystemDefault;
    }
    return std::chrono::seconds(seconds);
}

}  // namespace

FieldNote::FieldNote() : tip(*this) {}

// The tooltip goes with `tip`; the fields, going with the page, need their description no more.
FieldNote::~FieldNote() = default;

std::chrono::milliseconds FieldNote::Duration(const std::string& note) {
    const auto words = 1 + std::count(note.begin(), note.end(), ' ');
    return std::max(SystemMessageDuration(), kNoticing + kPerWord * words);
}

void FieldNote::Show(CTextField& at, const std::string& note) {
    Hide();
    if (note.empty() || !at.Hwnd()) return;
    const AccessibleFacts facts = at.Accessible();
    // A note that cannot be shown, or would never go, is not shown at all: the page goes on
    // without it, and Esc stays the key that puts back a figure being typed.
    if (!tip.ShowAt(at, note, LineWidth(at.Hwnd()), facts.name)) return;
    if (!tip.StartOwnTimer(Duration(note))) {
        tip.Hide();
        return;
    }
    field = &at;
    text = note;
    fieldDescription = facts.description;
    field->SetAccessibleDescription(fieldDescription.empty() ? note
                                                             : note + " " + fieldDescription);
}

void FieldNote::Hide() {
    tip.StopOwnTimer();
    tip.Hide();
    if (field) field->SetAccessibleDescription(fieldDescription);
    field = nullptr;
    text.clear();
    fieldDescription.clear();
}

void FieldNote::FieldEdited(HWND window) {
    if (field && window && field->Hwnd() == window) Hide();
}

void FieldNote::Tip::OnShown() {
    NotifyWinEvent(EVENT_SYSTEM_ALERT, Hwnd(), OBJID_CLIENT, CHILDID_SELF);
}

AccessibleFacts FieldNote::Tip::Accessible() const {
    AccessibleFacts facts = CFieldTip::Accessible();
    facts.role = ROLE_SYSTEM_ALERT;
    return facts;
}

void FieldNote::Tip::OnDismissed() {
    note.Hide();
}

void FieldNote::Tip::OnOwnTimer() {
    note.Hide();
}

}  // namespace zendral
