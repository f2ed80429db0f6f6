#include "pages/values_page.h"

#include <algorithm>

#include "res/resource.h"

namespace zendral {
namespace {

constexpr COLORREF kResultTextColour = RGB(0, 0, 255);

template <auto member>
CControl& MemberControl(CValuesPage& page) {
    return page.*member;
}

}  // namespace

struct CValuesPage::Field {
    int id;
    std::variant<InputField, ResultField> shows;
    CControl& (*control)(CValuesPage&);
    // What screen readers call it, whatever label stands before it in the template.
    const char* name;
};

std::span<const CValuesPage::Field> CValuesPage::Fields() {
    using F = CValuesPage;
    static constexpr Field kFields[] = {
        {IDC_USAGE_TAX, InputField::UsageTax, &MemberControl<&F::usageTaxField>, "Usage tax"},
        {IDC_RESIDUAL, InputField::Residual, &MemberControl<&F::residualField>, "Residual"},
        {IDC_PRICE, InputField::Price, &MemberControl<&F::priceField>, "Price"},
        {IDC_MONEY_FACTOR, InputField::MoneyFactor, &MemberControl<&F::moneyFactorField>,
         "Money factor"},
        {IDC_LENGTH, InputField::Length, &MemberControl<&F::lengthField>, "Length"},
        {IDC_INTEREST_RATE, InputField::InterestRate, &MemberControl<&F::interestRateField>,
         "Interest rate"},
        {IDC_DOWN_PAYMENT, InputField::DownPayment, &MemberControl<&F::downPaymentField>,
         "Down payment"},
        {IDC_LEASE_TAX, ResultField::LeaseTax, &MemberControl<&F::leaseTaxResult>,
         "Lease usage tax"},
        {IDC_LOAN_TOTAL, ResultField::LoanTotal, &MemberControl<&F::loanTotalResult>,
         "Loan total cost"},
        {IDC_LOAN_PAYMENT, ResultField::LoanPayment, &MemberControl<&F::loanPaymentResult>,
         "Loan monthly payment"},
        {IDC_LEASE_TOTAL, ResultField::LeaseTotal, &MemberControl<&F::leaseTotalResult>,
         "Lease total cost"},
        {IDC_LEASE_PAYMENT, ResultField::LeasePayment, &MemberControl<&F::leasePaymentResult>,
         "Lease monthly payment"},
        {IDC_LEASE_FEE, ResultField::LeaseFee, &MemberControl<&F::leaseFeeResult>, "Lease fee"},
        {IDC_DEPRECIATION_FEE, ResultField::DepreciationFee,
         &MemberControl<&F::depreciationFeeResult>, "Lease depreciation fee"},
    };
    constexpr auto shownOnce = [](auto field) {
        return std::count_if(std::begin(kFields), std::end(kFields), [&](const Field& f) {
                   return f.shows == decltype(f.shows)(field);
               }) == 1;
    };
    static_assert(std::size(kFields) == kInputFields.size() + kResultFields.size());
    static_assert(std::all_of(kInputFields.begin(), kInputFields.end(), shownOnce));
    static_assert(std::all_of(kResultFields.begin(), kResultFields.end(), shownOnce));
    return kFields;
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

CControl& CValuesPage::Control(std::variant<InputField, ResultField> shown) {
    const auto fields = Fields();
    // Every field has its row (checked where the table is made).
    return std::find_if(fields.begin(), fields.end(),
                        [&](const Field& field) { return field.shows == shown; })
        ->control(*this);
}

// Reads the deal and changes nothing in it: setting a field's text raises no entry rule.
bool CValuesPage::OnInitDialog() {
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

// The page's message map: which notification of which control runs which entry rule.
struct CValuesPage::Route {
    WORD id;
    WORD code;
    void (CValuesPage::*rule)();
};

const CValuesPage::Route CValuesPage::kRoutes[] = {
    {IDC_PRICE, EN_KILLFOCUS, &CValuesPage::OnKillFocusPrice},
    {IDC_DOWN_PAYMENT, EN_KILLFOCUS, &CValuesPage::OnKillFocusDownPayment},
    {IDC_USAGE_TAX, EN_KILLFOCUS, &CValuesPage::OnKillFocusUsageTax},
    {IDC_LENGTH, CBN_KILLFOCUS, &CValuesPage::OnKillFocusLength},
    {IDC_LENGTH, CBN_SELCHANGE, &CValuesPage::OnSelChangeLength},
    {IDC_INTEREST_RATE, EN_KILLFOCUS, &CValuesPage::OnKillFocusInterestRate},
    {IDC_MONEY_FACTOR, EN_KILLFOCUS, &CValuesPage::OnKillFocusMoneyFactor},
    {IDC_RESIDUAL, EN_KILLFOCUS, &CValuesPage::OnKillFocusResidual},
};

bool CValuesPage::OnCommand(WORD id, WORD code, HWND /*control*/) {
    for (const Route& route : kRoutes) {
        if (route.id == id && route.code == code) {
            (this->*route.rule)();
            return true;
        }
    }
    return false;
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

// Enter runs the focused field's entry rule, as leaving the field would, and leaves the focus
// where it is, so the user can go on correcting the same figure.
void CValuesPage::OnOK() {
    HWND focus = GetFocus();
    if (!focus) return;
    for (const Route& route : kRoutes) {
        const bool commitsOnFocusLoss = route.code == EN_KILLFOCUS || route.code == CBN_KILLFOCUS;
        HWND input = Item(route.id);
        // The length box keeps the focus in its edit part, a child of the box.
        if (commitsOnFocusLoss && input && (focus == input || GetParent(focus) == input)) {
            (this->*route.rule)();
            return;
        }
    }
}

// Esc does what it does on the tab control: it closes the program. A page that merely hid
// itself would leave its tab selected over an empty window.
void CValuesPage::OnCancel() {
    if (CWnd* parent = Parent()) {
        parent->Send(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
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
