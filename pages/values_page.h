// The page of the tab "Values": the deal's seven inputs and seven results.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calc/deal.h"
#include "calc/entry.h"
#include "controls/field_note.h"
#include "controls/figure_edit.h"
#include "controls/length_box.h"
#include "framework/contrast.h"
#include "framework/controls.h"
#include "framework/dialog.h"
#include "framework/high_contrast.h"
#include "pages/values_fields.h"

namespace zendral {

// Shown from template IDD_VALUES as a modeless child of the main window, which creates and
// destroys it (see CMainDialog). The deal is not owned: it outlives every page, so the
// figures come back each time the page opens.
//
// A field's text reaches the deal only when the field is committed: it loses the focus, a
// length is picked from the list (by the keys, the mouse or its wheel), or Enter is pressed in
// it (TakeFocusedFigure). Enter commits and keeps the focus (in a calculator Enter means
// "calculate"), with the field's text selected, so that typing replaces it. Esc puts back the
// figure that a field showed before the person typed in it, and takes nothing
// (DismissNoteOrPutBack); it never closes the program.
//
// Only a field that the person edited is committed: leaving a field, or pressing Enter in it,
// without having typed into it commits nothing. A commit reads the field's shown, rounded text,
// so a field merely passed through would otherwise round the figure behind it (7.5 % read back
// as 7.49 % through its money factor), or erase it (a rate above 100 % that a money factor set).
// What a field shows when it is committed is what is taken, in the length box too, whose list
// can put an item into its edit part.
//
// The results are drawn in the program's blue where it reads on what a read-only field stands on
// (the tab's themed background, or with the classic look the face colour), and otherwise in the
// scheme's text colour (ReadableTextColour); under high contrast always in the scheme's own
// colours.
class CValuesPage : public CDialog {
public:
    CValuesPage(CWnd* parent, DealTerms* deal);
    ~CValuesPage() override;

    // The money factor text that the next commit of that field compares with (see Entered).
    const std::string& MoneyFactorText() const { return moneyFactorText; }

    // The note standing at a field, about the last figure taken (see Commit).
    const FieldNote& Note() const { return note; }

    // Makes the page ask `query` whether high contrast is on, in place of the system.
    void SetHighContrastQueryForTesting(HighContrastQuery query) { highContrast = query; }
    // Makes the page read the colour scheme from `query`, in place of the system.
    void SetSystemColoursForTesting(SystemColourQuery query) { colours = query; }

    // Where the results stand, in screen coordinates: every group box that holds a result field,
    // labels and all, or the result fields alone when none does. Empty without a window.
    RECT ResultsArea() const;

    // The paragraph of the page's help about the input or result that holds `control`.
    std::string HelpParagraph(HWND control) const override;

    // Whether `window` is one of the inputs, or the edit part of one.
    bool IsInput(HWND window) const;
    // The program's Enter: commits the field with the focus, as leaving it would, and leaves the
    // focus there with the figure selected, so that the next figure typed replaces it.
    void TakeFocusedFigure();
    // The program's Esc: sends the standing note away, and does nothing else; without a note,
    // puts back the figure that the field with the focus showed before the person typed in it.
    void DismissNoteOrPutBack();

protected:
    bool OnInitDialog() override;
    void BindControls(Binder& binder) override;
    // The focus leaving a field, a length picked from the list, the list closing or the length
    // box asking for its text to be taken (CLengthBox::kTakeShown): a commit; the person changing
    // a field's text: its note goes.
    bool OnCommand(WORD id, WORD code, HWND control) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;

private:
    // The input row of control `id`, or null.
    static const ValuesField* InputFieldOf(int id);

    // Commits input `field` with `text`: one call into the calculation, then its answer shown,
    // and its note at that field (or none: the note of an earlier commit goes).
    void Commit(const ValuesField& field, const std::string& text);
    void Show(const Entered& entered);
    CTextField& Control(const ValuesField& field) const;
    CLengthBox& LengthBox() const;
    bool IsResultField(HWND control) const;
    // Commits `field` with its text if the person edited it.
    void CommitIfEdited(const ValuesField& field);
    // The input field that is `window` or holds it, or null.
    const ValuesField* InputAt(HWND window) const;

    // The control of each row of kValuesFields, in its order.
    std::vector<std::unique_ptr<CTextField>> controls;
    // Lives and dies with the page; the deal outlives it.
    std::string moneyFactorText;
    DealTerms* dealTerms;
    HighContrastQuery highContrast = &SystemHighContrast;
    SystemColourQuery colours = &SystemColour;
    // After the fields, which it points at: it goes first.
    FieldNote note;
};

}  // namespace zendral
