#include "pages/values_page.h"

#include <algorithm>

#include "res/resource.h"

namespace zendral {
namespace {

constexpr COLORREF kResultTextColour = RGB(0, 0, 255);

// The longest text the length box takes. An integer needs a dozen characters; the box has no
// horizontal scrolling, and the system fits a paste into it character by character, which
// takes minutes for a page of text.
constexpr int kLengthTextLimit = 32;

template <auto member>
CTextField& MemberControl(CValuesPage& page) {
    return page.*member;
}

}  // namespace

struct CValuesPage::Field {
    int id;
    std::variant<InputField, ResultField> shows;
    CTextField& (*control)(CValuesPage&);
    // What screen readers call it, whatever label stands before it in the template.
    const char* name;
    // The entry rule that commits an input field when it loses the focus or Enter is pressed in
    // it; null for a result.
    void (CValuesPage::*commit)();
};

std::span<const CValuesPage::Field> CValuesPage::Fields() {
    using F = CValuesPage;
    static constexpr Field kFields[] = {
        {IDC_USAGE_TAX, InputField::UsageTax, &MemberControl<&F::usageTaxField>, "Usage tax",
         &F::OnKillFocusUsageTax},
        {IDC_RESIDUAL, InputField::Residual, &MemberControl<&F::residualField>, "Residual",
         &F::OnKillFocusResidual},
        {IDC_PRICE, InputField::Price, &MemberControl<&F::priceField>, "Price",
         &F::OnKillFocusPrice},
        {IDC_MONEY_FACTOR, InputField::MoneyFactor, &MemberControl<&F::moneyFactorField>,
         "Money factor", &F::OnKillFocusMoneyFactor},
        {IDC_LENGTH, InputField::Length, &MemberControl<&F::lengthField>, "Length",
         &F::OnKillFocusLength},
        {IDC_INTEREST_RATE, InputField::InterestRate, &MemberControl<&F::interestRateField>,
         "Interest rate", &F::OnKillFocusInterestRate},
        {IDC_DOWN_PAYMENT, InputField::DownPayment, &MemberControl<&F::downPaymentField>,
         "Down payment", &F::OnKillFocusDownPayment},
        {IDC_LEASE_TAX, ResultField::LeaseTax, &MemberControl<&F::leaseTaxResult>,
         "Lease usage tax", nullptr},
        {IDC_LOAN_TOTAL, ResultField::LoanTotal, &MemberControl<&F::loanTotalResult>,
         "Loan total cost", nullptr},
        {IDC_LOAN_PAYMENT, ResultField::LoanPayment, &MemberControl<&F::loanPaymentResult>,
         "Loan monthly payment", nullptr},
        {IDC_LEASE_TOTAL, ResultField::LeaseTotal, &MemberControl<&F::leaseTotalResult>,
         "Lease total cost", nullptr},
        {IDC_LEASE_PAYMENT, ResultField::LeasePayment, &MemberControl<&F::leasePaymentResult>,
         "Lease monthly payment", nullptr},
        {IDC_LEASE_FEE, ResultField::LeaseFee, &MemberControl<&F::leaseFeeResult>, "Lease fee",
         nullptr},
        {IDC_DEPRECIATION_FEE, ResultField::DepreciationFee,
         &MemberControl<&F::depreciationFeeResult>, "Lease depreciation fee", nullptr},
    };
    constexpr auto shownOnce = [](auto field) {
        return std::count_if(std::begin(kFields), std::end(kFields), [&](const Field& f) {
                   return f.shows == decltype(f.shows)(field);
               }) == 1;
    };
    static_assert(std::size(kFields) == kInputFields.size() + kResultFields.size());
    static_assert(std::all_of(kInputFields.begin(), kInputFields.end(), shownOnce));
    static_assert(std::all_of(kResultFields.begin(), kResultFields.end(), shownOnce));
    static_assert(std::all_of(std::begin(kFields), std::end(kFields), [](const Field& f) {
        return std::holds_alternative<InputField>(f.shows) == (f.commit != nullptr);
    }));
    return kFields;
}

const CValuesPage::Field* CValuesPage::InputFieldOf(int id) {
    const auto fields = Fields();
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [&](const Field& field) { return field.id == id; });
    return found != fields.end() && found->commit ? &*found : nullptr;
}

CValuesPage::CValuesPage(CWnd* parent, DealTerms* deal)
    : CDialog(IDD_VALUES, parent), entryRules(deal, *this), dealTerms(deal) {}

CValuesPage::~CValuesPage() = default;

void CValuesPage::BindControls(Binder& binder) {
    for (const Field& field : Fields()) {
        binder.Bind(field.id, field.control(*this));
        field.control(*this).SetAccessibleName(field.name);
    }
}

CTextField& CValuesPage::Control(std::variant<InputField, ResultField> shown) {
    const auto fields = Fields();
    // Every field has its row (checked where the table is made).
    return std::find_if(fields.begin(), fields.end(),
                        [&](const Field& field) { return field.shows == shown; })
        ->control(*this);
}

// Reads the deal and changes nothing in it: setting a field's text raises no entry rule.
bool CValuesPage::OnInitDialog() {
    lengthField.LimitText(kLengthTextLimit);
    entryRules.ForgetMoneyFactorText();
    for (InputField field : kInputFields) {
        SetFieldText(field, OpeningText(*dealTerms, field));
    }
    ShowResults();
    return true;
}

void CValuesPage::ShowResults() {
    const auto texts = ResultTexts(*dealTerms);
    for (ResultField field : kResultFields) Control(field).SetText(texts[field]);
}

void CValuesPage::CommitIfEdited(const Field& field) {
    // Each rule rewrites its field, which clears the field's edited state again.
    if (field.control(*this).IsEdited()) (this->*field.commit)();
}

bool CValuesPage::OnCommand(WORD id, WORD code, HWND /*control*/) {
    if (id == IDC_LENGTH && code == CBN_SELCHANGE) {
        OnSelChangeLength();
        return true;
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
        SetTextColor(dc, kResultTextColour);
    }
    return brush;
}

bool CValuesPage::IsResultField(HWND control) {
    if (!control) return false;
    return std::ranges::any_of(Fields(), [&](const Field& field) {
        return std::holds_alternative<ResultField>(field.shows) &&
               field.control(*this).Hwnd() == control;
    });
}

// Enter commits the focused field, as leaving it would, and leaves the focus where it is with
// the figure selected, so the user can type the next figure over it.
void CValuesPage::OnOK() {
    HWND focus = GetFocus();
    if (!focus) return;
    for (const Field& field : Fields()) {
        HWND input = Item(field.id);
        // The length box keeps the focus in its edit part, a child of the box.
        if (field.commit && input && (focus == input || GetParent(focus) == input)) {
            CommitIfEdited(field);
            field.control(*this).SelectAll();
            return;
        }
    }
}

std::string CValuesPage::FieldText(InputField field) {
    return Control(field).Text();
}

void CValuesPage::SetFieldText(InputField field, std::string_view text) {
    Control(field).SetText(std::string(text));
}

std::string CValuesPage::SelectedLengthText() {
    return lengthField.GetLBText(lengthField.GetCurSel());
}

}  // namespace zendral
