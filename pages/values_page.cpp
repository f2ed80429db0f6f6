#include "pages/values_page.h"

#include <array>

#include "res/resource.h"

namespace zendral {
namespace {

// Inputs in the order the page fills them when it opens.
constexpr std::array kInputsInOrder = {
    InputField::Price,        InputField::DownPayment, InputField::UsageTax, InputField::Length,
    InputField::InterestRate, InputField::MoneyFactor, InputField::Residual,
};

constexpr COLORREF kResultTextColour = RGB(0, 0, 255);

}  // namespace

CValuesPage::CValuesPage(CWnd* parent, DealTerms* deal)
    : CDialog(IDD_VALUES, parent), entryRules(deal, *this), dealTerms(deal) {}

CValuesPage::~CValuesPage() = default;

void CValuesPage::BindControls(Binder& binder) {
    binder.Bind(IDC_USAGE_TAX, usageTaxField);
    binder.Bind(IDC_RESIDUAL, residualField);
    binder.Bind(IDC_PRICE, priceField);
    binder.Bind(IDC_MONEY_FACTOR, moneyFactorField);
    binder.Bind(IDC_LENGTH, lengthField);
    binder.Bind(IDC_INTEREST_RATE, interestRateField);
    binder.Bind(IDC_DOWN_PAYMENT, downPaymentField);
    binder.Bind(IDC_LEASE_TAX, leaseTaxResult);
    binder.Bind(IDC_LOAN_TOTAL, loanTotalResult);
    binder.Bind(IDC_LOAN_PAYMENT, loanPaymentResult);
    binder.Bind(IDC_LEASE_TOTAL, leaseTotalResult);
    binder.Bind(IDC_LEASE_PAYMENT, leasePaymentResult);
    binder.Bind(IDC_LEASE_FEE, leaseFeeResult);
    binder.Bind(IDC_DEPRECIATION_FEE, depreciationFeeResult);
}

// Reads the deal and changes nothing in it: setting a field's text raises no entry rule.
bool CValuesPage::OnInitDialog() {
    CDialog::OnInitDialog();
    entryRules.ForgetMoneyFactorText();
    for (InputField field : kInputsInOrder) {
        SetFieldText(field, OpeningText(*dealTerms, field));
    }
    ShowResults();
    return true;
}

void CValuesPage::ShowResults() {
    const auto texts = ResultTexts(*dealTerms);
    const std::array<CEdit*, kResultCount> fields = {
        &depreciationFeeResult, &leaseFeeResult,    &leaseTaxResult, &leasePaymentResult,
        &leaseTotalResult,      &loanPaymentResult, &loanTotalResult};
    for (std::size_t i = 0; i < kResultCount; ++i) {
        fields[i]->SetText(texts[i]);
    }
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
    if (IsResultField(control)) {
        SetTextColor(dc, kResultTextColour);
    }
    return brush;
}

bool CValuesPage::IsResultField(HWND control) const {
    for (const CEdit* result :
         {&leasePaymentResult, &depreciationFeeResult, &leaseFeeResult, &leaseTaxResult,
          &leaseTotalResult, &loanPaymentResult, &loanTotalResult}) {
        if (control && result->Hwnd() == control) return true;
    }
    return false;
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

CWnd& CValuesPage::Input(InputField field) {
    switch (field) {
        case InputField::Price:
            return priceField;
        case InputField::DownPayment:
            return downPaymentField;
        case InputField::UsageTax:
            return usageTaxField;
        case InputField::Length:
            return lengthField;
        case InputField::InterestRate:
            return interestRateField;
        case InputField::MoneyFactor:
            return moneyFactorField;
        case InputField::Residual:
            return residualField;
    }
    return priceField;
}

std::string CValuesPage::FieldText(InputField field) {
    return Input(field).Text();
}

void CValuesPage::SetFieldText(InputField field, std::string_view text) {
    Input(field).SetText(std::string(text));
}

std::string CValuesPage::SelectedLengthText() {
    return lengthField.GetLBText(lengthField.GetCurSel());
}

}  // namespace zendral
