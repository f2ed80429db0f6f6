#include "pages/values_page.h"

#include <algorithm>
#include <vector>

#include "calc/number_text.h"
#include "framework/window.h"
#include "pages/note_text.h"
#include "res/resource.h"

namespace zendral {
namespace {

constexpr COLORREF kResultTextColour = RGB(0, 0, 255);

// The longest text the length box takes. An integer needs a dozen characters, and the system
// fits a paste into the box character by character, which takes minutes for a page of text.
constexpr int kLengthTextLimit = 32;

bool IsGroupBox(HWND window) {
    return IsOfClass(window, L"Button") &&
           (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

}  // namespace

const ValuesField* CValuesPage::InputFieldOf(int id) {
    const auto* found = std::find_if(
        std::begin(kValuesFields), std::end(kValuesFields), [&](const ValuesField& field) {
            return field.id == id && std::holds_alternative<InputField>(field.shows);
        });
    return found != std::end(kValuesFields) ? found : nullptr;
}

CValuesPage::CValuesPage(CWnd* parent, DealTerms* deal)
    : CDialog(IDD_VALUES, parent), dealTerms(deal) {
    for (const ValuesField& field : kValuesFields) {
        if (field.control == FieldControl::LengthBox) {
            controls.push_back(std::make_unique<CLengthBox>());
        } else {
            controls.push_back(std::make_unique<CFigureEdit>());
        }
    }
}

CValuesPage::~CValuesPage() = default;

CTextField& CValuesPage::Control(const ValuesField& field) const {
    return *controls[static_cast<std::size_t>(&field - std::begin(kValuesFields))];
}

CLengthBox& CValuesPage::LengthBox() const {
    // The length's row makes a CLengthBox (kValuesFields).
    return static_cast<CLengthBox&>(Control(FieldOf(&DealTerms::term)));
}

void CValuesPage::BindControls(Binder& binder) {
    for (const ValuesField& field : kValuesFields) {
        binder.Bind(field.id, Control(field));
        Control(field).SetAccessibleName(field.name);
        Control(field).SetAccessibleDescription(field.description);
    }
}

// Reads the deal and changes nothing in it: setting a field's text commits nothing.
bool CValuesPage::OnInitDialog() {
    LengthBox().LimitText(kLengthTextLimit);
    LengthBox().ReadLengthWith(&TextToInt);
    Show(Open(*dealTerms));
    return true;
}

void CValuesPage::Commit(const ValuesField& field, const std::string& text) {
    const InputField input = std::get<InputField>(field.shows);
    const Entered entered = zendral::Commit(*dealTerms, moneyFactorText, input, text);
    Show(entered);
    note.Show(Control(field), NoteText(input, entered.note));
}

void CValuesPage::Show(const Entered& entered) {
    *dealTerms = entered.terms;
    moneyFactorText = entered.moneyFactorText;
    for (const ValuesField& field : kValuesFields) {
        if (const auto* input = std::get_if<InputField>(&field.shows)) {
            if (const auto& text = entered.inputs[*input]) Control(field).ShowFigure(*text);
        } else {
            Control(field).ShowFigure(
                entered.results[std::get<double DealResults::*>(field.shows)]);
        }
    }
}

void CValuesPage::CommitIfEdited(const ValuesField& field) {
    // A commit rewrites the field, which clears its edited state again.
    if (Control(field).IsEdited()) Commit(field, Control(field).Text());
}

bool CValuesPage::OnCommand(WORD id, WORD code, HWND /*control*/) {
    if (id == IDC_LENGTH && code == CBN_SELCHANGE) {
        Commit(FieldOf(&DealTerms::term), LengthBox().GetLBText(LengthBox().GetCurSel()));
        return true;
    }
    // However the list closes, it may leave another length in the box than the one taken; Esc
    // puts the figure back before the list closes (CLengthBox). The text is taken once the box
    // has finished closing: a click on an item closes the list before the box tells which item
    // was picked (Wine's combo box sends CBN_SELCHANGE after CBN_CLOSEUP), while its edit part
    // still shows the text of before, which taken at once would replace the pick.
    if (id == IDC_LENGTH && code == CBN_CLOSEUP) {
        PostMessageW(Hwnd(), WM_COMMAND, MAKEWPARAM(IDC_LENGTH, CLengthBox::kTakeShown),
                     reinterpret_cast<LPARAM>(LengthBox().Hwnd()));
        return true;
    }
    // The box asks for its text to be taken where an arrow finds no list length beyond it, and
    // as its list opens.
    if (id == IDC_LENGTH && code == CLengthBox::kTakeShown) {
        CommitIfEdited(FieldOf(&DealTerms::term));
        return true;
    }
    if (code == EN_CHANGE || code == CBN_EDITCHANGE) {
        // The person typed: a note about the text that stood there goes.
        const ValuesField* edited = InputFieldOf(id);
        if (edited && Control(*edited).IsEdited()) note.FieldEdited(Control(*edited).Hwnd());
        return false;
    }
    if (code != EN_KILLFOCUS && code != CBN_KILLFOCUS) return false;
    const ValuesField* field = InputFieldOf(id);
    if (!field) return false;
    CommitIfEdited(*field);
    return true;
}

HBRUSH CValuesPage::OnCtlColor(HDC dc, HWND control, UINT message) {
    HBRUSH brush = CDialog::OnCtlColor(dc, control, message);
    // Under high contrast the figures keep the system's colour.
    if (IsResultField(control) && !highContrast()) {
        const COLORREF background = ThemedBackgroundBehind(control).value_or(colours(COLOR_3DFACE));
        SetTextColor(dc,
                     ReadableTextColour(kResultTextColour, colours(COLOR_WINDOWTEXT), background));
    }
    return brush;
}

bool CValuesPage::IsResultField(HWND control) const {
    if (!control) return false;
    return std::ranges::any_of(kValuesFields, [&](const ValuesField& field) {
        return !std::holds_alternative<InputField>(field.shows) && Control(field).Hwnd() == control;
    });
}

const ValuesField* CValuesPage::InputAt(HWND window) const {
    if (!window) return nullptr;
    for (const ValuesField& field : kValuesFields) {
        HWND input = Item(field.id);
        // The length box keeps the focus in its edit part, a child of the box.
        if (std::holds_alternative<InputField>(field.shows) && input &&
            (window == input || GetParent(window) == input)) {
            return &field;
        }
    }
    return nullptr;
}

bool CValuesPage::IsInput(HWND window) const {
    return InputAt(window) != nullptr;
}

// In a calculator Enter means "calculate", and the next figure is typed over the one taken.
void CValuesPage::TakeFocusedFigure() {
    if (const ValuesField* field = InputAt(GetFocus())) {
        CommitIfEdited(*field);
        Control(*field).SelectAll();
    }
}

// A person presses Esc to undo what they typed, not to lose the deal; with a note standing, to
// send the note away, and nothing else.
void CValuesPage::DismissNoteOrPutBack() {
    if (!note.Text().empty()) {
        note.Hide();
        return;
    }
    const ValuesField* field = InputAt(GetFocus());
    if (field && Control(*field).IsEdited()) Control(*field).RevertToFigure();
}

std::string CValuesPage::HelpParagraph(HWND control) const {
    for (const ValuesField& field : kValuesFields) {
        HWND window = Item(field.id);
        if (window && (window == control || IsChild(window, control))) return field.helpHeading;
    }
    return {};
}

RECT CValuesPage::ResultsArea() const {
    std::vector<RECT> results;
    RECT fields{};
    for (const ValuesField& field : kValuesFields) {
        RECT rect{};
        HWND window = Item(field.id);
        if (std::holds_alternative<InputField>(field.shows) || !window ||
            !GetWindowRect(window, &rect))
            continue;
        results.push_back(rect);
        UnionRect(&fields, &fields, &rect);
    }
    RECT area{};
    for (HWND child = GetWindow(Hwnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT box{};
        if (!IsGroupBox(child) || !GetWindowRect(child, &box)) continue;
        const bool holdsAResult = std::ranges::any_of(results, [&](const RECT& result) {
            return result.left >= box.left && result.top >= box.top && result.right <= box.right &&
                   result.bottom <= box.bottom;
        });
        if (holdsAResult) UnionRect(&area, &area, &box);
    }
    return IsRectEmpty(&area) ? fields : area;
}

}  // namespace zendral
