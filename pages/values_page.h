// The page of the tab "Values": the deal's seven inputs and seven results.
#pragma once

#include <span>
#include <string>
#include <variant>

#include "calc/deal.h"
#include "calc/entry_rules.h"
#include "controls/figure_edit.h"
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
// (in a calculator Enter means "calculate"), with the field's text selected, so that typing
// replaces it; Esc goes to the main window, which closes the program.
//
// Only a field that the person edited is committed: leaving a field, or pressing Enter in it,
// without having typed into it runs no entry rule. Every rule reads the field's shown, rounded
// text, so a field merely passed through would otherwise round the figure behind it (7.5 %
// read back as 7.49 % through its money factor), or erase it (a rate above 100 % that a money
// factor set).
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
    // The focus leaving a field, or a length picked from the list.
    bool OnCommand(WORD id, WORD code, HWND control) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;
    void OnOK() override;

private:
    struct Field;
    // Every bound control with the field it shows, in member order (the order of binding).
    static std::span<const Field> Fields();
    // The input field of control `id`, or null.
    static const Field* InputFieldOf(int id);

    std::string FieldText(InputField field) override;
    void SetFieldText(InputField field, std::string_view text) override;
    std::string SelectedLengthText() override;

    CTextField& Control(std::variant<InputField, ResultField> shown);
    bool IsResultField(HWND control);
    // Runs the entry rule of `field` if the person edited its text.
    void CommitIfEdited(const Field& field);

    CFigureEdit usageTaxField;
    CFigureEdit residualField;
    CFigureEdit priceField;
    CFigureEdit moneyFactorField;
    CComboBox lengthField;
    CFigureEdit interestRateField;
    CFigureEdit downPaymentField;
    CFigureEdit leaseTaxResult;
    CFigureEdit loanTotalResult;
    CFigureEdit loanPaymentResult;
    CFigureEdit leaseTotalResult;
    CFigureEdit leasePaymentResult;
    CFigureEdit leaseFeeResult;
    CFigureEdit depreciationFeeResult;
    // Holds lastMoneyFactorText, which lives and dies with the page.
    ValuesEntryRules entryRules;
    DealTerms* dealTerms;
    HighContrastQuery highContrast = &SystemHighContrast;
};

}  // namespace zendral
