// The page of the tab "Values": the deal's seven inputs and seven results.
#pragma once

#include <span>
#include <string>
#include <variant>

#include "calc/deal.h"
#include "calc/entry_rules.h"
#include "framework/controls.h"
#include "framework/dialog.h"
#include "framework/high_contrast.h"

namespace zendral {

// Shown from template IDD_VALUES as a modeless child of the main window, which creates and
// destroys it (see CMainDialog). The deal is not owned: it outlives every page, so the
// figures come back each time the page opens.
//
// A field's text reaches the deal only when the field is committed: it loses the focus, a
// length is picked from the list, or Enter is pressed in it. Enter commits and keeps the focus
// (in a calculator Enter means "calculate"); Esc closes the program, as it does on the tabs.
class CValuesPage : public CDialog, private ValuesFields {
public:
    CValuesPage(CWnd* parent, DealTerms* deal);
    ~CValuesPage() override;

    // Recalculates the deal and writes all seven result fields.
    void ShowResults() override;

    // The entry rules, one per commit event.
    void OnKillFocusPrice() { entryRules.OnKillFocusPrice(); }
    void OnKillFocusDownPayment() { entryRules.OnKillFocusDownPayment(); }
    void OnKillFocusUsageTax() { entryRules.OnKillFocusUsageTax(); }
    void OnKillFocusLength() { entryRules.OnKillFocusLength(); }
    void OnSelChangeLength() { entryRules.OnSelChangeLength(); }
    void OnKillFocusInterestRate() { entryRules.OnKillFocusInterestRate(); }
    void OnKillFocusMoneyFactor() { entryRules.OnKillFocusMoneyFactor(); }
    void OnKillFocusResidual() { entryRules.OnKillFocusResidual(); }

    const std::string& LastMoneyFactorText() const { return entryRules.LastMoneyFactorText(); }

    // Makes the page ask `query` whether high contrast is on, in place of the system.
    void SetHighContrastQueryForTesting(HighContrastQuery query) { highContrast = query; }

protected:
    bool OnInitDialog() override;
    void BindControls(Binder& binder) override;
    bool OnCommand(WORD id, WORD code, HWND control) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;
    void OnOK() override;
    void OnCancel() override;

private:
    struct Route;
    static const Route kRoutes[];
    struct Field;
    // Every bound control with the field it shows, in member order (the order of binding).
    static std::span<const Field> Fields();

    std::string FieldText(InputField field) override;
    void SetFieldText(InputField field, std::string_view text) override;
    std::string SelectedLengthText() override;

    CControl& Control(std::variant<InputField, ResultField> shown);
    bool IsResultField(HWND control);

    CEdit usageTaxField;
    CEdit residualField;
    CEdit priceField;
    CEdit moneyFactorField;
    CComboBox lengthField;
    CEdit interestRateField;
    CEdit downPaymentField;
    CEdit leaseTaxResult;
    CEdit loanTotalResult;
    CEdit loanPaymentResult;
    CEdit leaseTotalResult;
    CEdit leasePaymentResult;
    CEdit leaseFeeResult;
    CEdit depreciationFeeResult;
    // Holds lastMoneyFactorText, which lives and dies with the page.
    ValuesEntryRules entryRules;
    DealTerms* dealTerms;
    HighContrastQuery highContrast = &SystemHighContrast;
};

}  // namespace zendral
