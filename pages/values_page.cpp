#include "pages/values_page.h"

#include <algorithm>
#include <vector>

#include "calc/number_text.h"
#include "framework/window.h"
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

template <auto member>
CTextField& MemberControl(CValuesPage& page) {
    return page.*member;
}

}  // namespace

struct CValuesPage::Field {
    int id;
    // The input it takes, or the result it shows.
    std::variant<InputField, double DealResults::*> shows;
    CTextField& (*control)(CValuesPage&);
    // What screen readers call it, whatever label stands before it in the template, and what
    // they say of it when asked for more: the unit, and what ties it to other fields.
    const char* name;
    const char* description;
    // The opening words of its paragraph in the page's help (res/help/values.txt).
    const char* helpParagraph;
};

std::span<const CValuesPage::Field> CValuesPage::Fields() {
    using F = CValuesPage;
    using R = DealResults;
    static constexpr Field kFields[] = {
        {IDC_USAGE_TAX, InputField::UsageTax, &MemberControl<&F::usageTaxField>, "Usage tax",
         "percent, charged on the lease's depreciation fee and lease fee", "Usage Tax:"},
        {IDC_RESIDUAL, InputField::Residual, &MemberControl<&F::residualField>, "Residual",
         "amount the purchase is worth at the end of the lease", "Residual:"},
        {IDC_PRICE, InputField::Price, &MemberControl<&F::priceField>, "Price",
         "amount, the purchase price", "Price:"},
        {IDC_MONEY_FACTOR, InputField::MoneyFactor, &MemberControl<&F::moneyFactorField>,
         "Money factor",
         "the lease's rate; set either one; money factor = interest rate \u00F7 2400",
         "Money Factor:"},
        {IDC_LENGTH, InputField::Length, &MemberControl<&F::lengthField>, "Length",
         "months, of the lease and of the loan", "Length:"},
        {IDC_INTEREST_RATE, InputField::InterestRate, &MemberControl<&F::interestRateField>,
         "Interest rate",
         "percent a year, the loan's rate; set either one; money factor = interest rate \u00F7 "
         "2400",
         "Interest Rate:"},
        {IDC_DOWN_PAYMENT, InputField::DownPayment, &MemberControl<&F::downPaymentField>,
         "Down payment", "amount paid up front, for the lease and for the loan", "Down Payment:"},
        {IDC_LEASE_TAX, &R::leaseTax, &MemberControl<&F::leaseTaxResult>, "Lease usage tax",
         "a month: the depreciation fee and the lease fee, times the usage tax",
         "Lease, Usage Tax:"},
        {IDC_LOAN_TOTAL, &R::loanTotal, &MemberControl<&F::loanTotalResult>, "Loan total cost",
         "the loan's monthly payment times the length, plus the down payment", "Loan, Total Cost:"},
        {IDC_LOAN_PAYMENT, &R::loanPayment, &MemberControl<&F::loanPaymentResult>,
         "Loan monthly payment",
         "repays the price less the down payment over the length, at the interest rate",
         "Loan, Monthly Payment:"},
        {IDC_LEASE_TOTAL, &R::leaseTotal, &MemberControl<&F::leaseTotalResult>, "Lease total cost",
         "the lease's monthly payment times the length, plus the down payment",
         "Lease, Total Cost:"},
        {IDC_LEASE_PAYMENT, &R::leasePayment, &MemberControl<&F::leasePaymentResult>,
         "Lease monthly payment", "the depreciation fee, the lease fee and the usage tax",
         "Lease, Monthly Payment:"},
        {IDC_LEASE_FEE, &R::leaseFee, &MemberControl<&F::leaseFeeResult>, "Lease fee",
         "a month: the price less the down payment plus the residual, times the money factor",
         "Lease, Lease Fee:"},
        {IDC_DEPRECIATION_FEE, &R::depreciationFee, &MemberControl<&F::depreciationFeeResult>,
         "Lease depreciation fee",
         "a month: the price less the down payment and the residual, over the length",
         "Lease, Depreciation Fee:"},
    };
    constexpr auto shownOnce = [](auto shown) {
        return std::count_if(std::begin(kFields), std::end(kFields), [&](const Field& f) {
                   return f.shows == decltype(f.shows)(shown);
               }) == 1;
    };
    static_assert(std::size(kFields) == kInputCount + std::size(kResults));
    static_assert([&] {
        for (std::size_t i = 0; i < kInputCount; ++i) {
            if (!shownOnce(static_cast<InputField>(i))) return false;
        }
        return std::all_of(std::begin(kResults), std::end(kResults), shownOnce);
    }());
    return kFields;
}

const CValuesPage::Field* CValuesPage::InputFieldOf(int id) {
    const auto fields = Fields();
    const auto found = std::find_if(fields.begin(), fields.end(), [&](const Field& field) {
        return field.id == id && std::holds_alternative<InputField>(field.shows);
    });
    return found != fields.end() ? &*found : nullptr;
}

CValuesPage::CValuesPage(CWnd* parent, DealTerms* deal)
    : CDialog(IDD_VALUES, parent), dealTerms(deal) {}

CValuesPage::~CValuesPage() = default;

CTextField& CValuesPage::Control(const Field& field) {
    return field.control(*this);
}

void CValuesPage::BindControls(Binder& binder) {
    for (const Field& field : Fields()) {
        binder.Bind(field.id, Control(field));
        Control(field).SetAccessibleName(field.name);
        Control(field).SetAccessibleDescription(field.description);
    }
}

// Reads the deal and changes nothing in it: setting a field's text commits nothing.
bool CValuesPage::OnInitDialog() {
    lengthField.LimitText(kLengthTextLimit);
    lengthField.ReadLengthWith(&TextToInt);
    Show(Open(*dealTerms));
    return true;
}

void CValuesPage::Commit(InputField field, const std::string& text) {
    const Entered entered = zendral::Commit(*dealTerms, moneyFactorText, field, text);
    Show(entered);
    const auto fields = Fields();
    const auto committed = std::find_if(fields.begin(), fields.end(), [&](const Field& f) {
        return f.shows == decltype(f.shows)(field);
    });
    // Every input has its row (Fields checks it when compiled).
    if (committed != fields.end()) note.Show(Control(*committed), entered.note);
}

void CValuesPage::Show(const Entered& entered) {
    *dealTerms = entered.terms;
    moneyFactorText = entered.moneyFactorText;
    for (const Field& field : Fields()) {
        if (const auto* input = std::get_if<InputField>(&field.shows)) {
            if (const auto& text = entered.inputs[*input]) Control(field).ShowFigure(*text);
        } else {
            Control(field).ShowFigure(
                entered.results[std::get<double DealResults::*>(field.shows)]);
        }
    }
}

void CValuesPage::CommitIfEdited(const Field& field) {
    // A commit rewrites the field, which clears its edited state again.
    if (Control(field).IsEdited()) Commit(std::get<InputField>(field.shows), Control(field).Text());
}

bool CValuesPage::OnCommand(WORD id, WORD code, HWND /*control*/) {
    if (id == IDC_LENGTH && code == CBN_SELCHANGE) {
        Commit(InputField::Length, lengthField.GetLBText(lengthField.GetCurSel()));
        return true;
    }
    // However the list closes, it may leave another length in the box than the one taken; Esc
    // puts the figure back before the list closes (CLengthBox). The text is taken once the box
    // has finished closing: a click on an item closes the list before the box tells which item
    // was picked (Wine's combo box sends CBN_SELCHANGE after CBN_CLOSEUP), while its edit part
    // still shows the text of before, which taken at once would replace the pick.
    if (id == IDC_LENGTH && code == CBN_CLOSEUP) {
        PostMessageW(Hwnd(), WM_COMMAND, MAKEWPARAM(IDC_LENGTH, CLengthBox::kTakeShown),
                     reinterpret_cast<LPARAM>(lengthField.Hwnd()));
        return true;
    }
    // The box asks for its text to be taken where an arrow finds no list length beyond it, and
    // as its list opens.
    if (id == IDC_LENGTH && code == CLengthBox::kTakeShown) {
        CommitIfEdited(*InputFieldOf(IDC_LENGTH));
        return true;
    }
    if (code == EN_CHANGE || code == CBN_EDITCHANGE) {
        // The person typed: a note about the text that stood there goes.
        const Field* edited = InputFieldOf(id);
        if (edited && Control(*edited).IsEdited()) note.FieldEdited(Control(*edited).Hwnd());
        return false;
    }
    if (code != EN_KILLFOCUS && code != CBN_KILLFOCUS) return false;
    const Field* field = InputFieldOf(id);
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

bool CValuesPage::IsResultField(HWND control) {
    if (!control) return false;
    return std::ranges::any_of(Fields(), [&](const Field& field) {
        return !std::holds_alternative<InputField>(field.shows) && Control(field).Hwnd() == control;
    });
}

const CValuesPage::Field* CValuesPage::FocusedInput() {
    HWND focus = GetFocus();
    if (!focus) return nullptr;
    for (const Field& field : Fields()) {
        HWND input = Item(field.id);
        // The length box keeps the focus in its edit part, a child of the box.
        if (std::holds_alternative<InputField>(field.shows) && input &&
            (focus == input || GetParent(focus) == input)) {
            return &field;
        }
    }
    return nullptr;
}

// Enter commits the focused field, as leaving it would, and leaves the focus where it is with
// the figure selected, so the user can type the next figure over it.
void CValuesPage::OnOK() {
    if (const Field* field = FocusedInput()) {
        CommitIfEdited(*field);
        Control(*field).SelectAll();
    }
}

// A person presses Esc to undo what they typed, not to lose the deal; with a note standing, to
// send the note away, and nothing else.
void CValuesPage::OnCancel() {
    if (!note.Text().empty()) {
        note.Hide();
        return;
    }
    const Field* field = FocusedInput();
    if (field && Control(*field).IsEdited()) Control(*field).RevertToFigure();
}

std::string CValuesPage::HelpParagraph(HWND control) const {
    for (const Field& field : Fields()) {
        HWND window = Item(field.id);
        if (window && (window == control || IsChild(window, control))) return field.helpParagraph;
    }
    return {};
}

RECT CValuesPage::ResultsArea() const {
    std::vector<RECT> results;
    RECT fields{};
    for (const Field& field : Fields()) {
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
