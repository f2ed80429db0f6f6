// CMainDialog: the program's one top-level window, a tab control with one page per tab.
#pragma once

#include <memory>
#include <span>

#include "app/help_window.h"
#include "calc/deal.h"
#include "framework/controls.h"
#include "framework/dialog.h"
#include "framework/gdi.h"
#include "framework/keys.h"

namespace zendral {

class CValuesPage;

// The main window (template IDD_MAIN), run modally by the application.
//
// Exactly one page exists from initialisation on: the page of the selected tab, created as a
// modeless child from its own template and owned here. Selecting another tab (by the mouse,
// the arrow keys on the tabs, Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown or Ctrl+PageUp anywhere
// in the window, or the system-menu entry "About") destroys the page shown, deletes it, and
// only then makes the other one; the page current at the end is deleted with this object.
// Every way of selecting first gives the tabs the focus, as a click does, so a figure typed on
// the page and not yet committed is committed before the page goes. If a page cannot be made,
// no page is shown until the next selection, and a message says so.
//
// The tab row is a stop of the window's Tab order, and the pages are part of the window's
// keyboard handling (their templates say DS_CONTROL): Tab from the tab row goes into the page,
// Shift+Tab from the page's first control back to the tab row, as in a property sheet.
//
// Every key the program gives a meaning is a row of one table, Keys() (app/keys.cpp): the key,
// where it applies and what it does. Pressed in this window or in help, a key goes through the
// rows in order (OnKeyPress) before the dialog manager or any control sees it. No key closes the
// window: Enter and Esc are the table's, and a stray IDOK or IDCANCEL is ignored; the close box,
// Alt+F4 and the system menu's Close close it. One help window at most (CHelpWindow), owned by
// this one and going with it.
//
// The person comes back to where they were: a page shown again gets the focus in the control
// that had it when the page went, and the window, activated again (help closed, another program
// left), in the control that had it when the window was left; a text field so reached has its
// whole text selected, as after Tab.
class CMainDialog : public CDialog {
public:
    // The tabs by their index (the tab table in main_dialog.cpp checks that they match).
    static constexpr int kValuesTab = 0;
    static constexpr int kAboutTab = 1;

    explicit CMainDialog(DealTerms* deal);
    ~CMainDialog() override;

    // Where a key applies: the window it is meant for (the one with the focus) is
    enum class KeyPlace {
        Windows,     // this window or help, or a control of either
        MainWindow,  // this window or one of its controls, a page's too
        TabRow,      // the tab row
        Input,       // an input of the Values page (CValuesPage::IsInput)
        LengthBox,   // the length box, or its edit part
        LengthList,  // the same, with the list open
        Link,        // a link of the About page
        TextField,   // a text field of this window or of help (IsTextField)
        Help,        // the help window, or its text
    };
    // A key of the program.
    struct Key {
        KeyChord chord;
        KeyPlace place;
        // What it does with the key meant for `target`: false leaves the key to the next row that
        // applies, and after the last to the dialog manager and the control. Null: the key is
        // Windows' own (the dialog manager's, or the control's), a row so that the table names
        // every key a person has.
        bool (CMainDialog::*handler)(HWND target, const KeyPress& press);
        // The key as the README and the help name it (tests/app/keys_test.cpp holds them to it),
        // and in a few words what it does.
        const char* name;
        const char* does;
    };
    // The program's keys, in the order they are tried.
    static std::span<const Key> Keys();

    // The page shown, or null when the last one could not be made.
    CDialog* CurrentPage() const { return currentPage.get(); }
    // Where the Values page's results stand on the screen (CValuesPage::ResultsArea), also while
    // another page is shown: kept, relative to the window, from when the Values page was last
    // shown, for the pages lie in the same place. Empty before it was ever shown.
    RECT ResultsArea() const;

protected:
    void BindControls(Binder& binder) override;
    bool OnInitDialog() override;
    bool OnNotify(NMHDR& header, LRESULT& result) override;
    bool OnPaint() override;
    HICON OnQueryDragIcon() override;
    bool OnSysCommand(UINT command, LPARAM lParam) override;
    // Goes through Keys().
    bool OnKeyPress(const KeyPress& press, HWND target) override;
    void OnOK() override;
    void OnCancel() override;
    bool OnActivate(UINT state, HWND other) override;
    // Tips beside fields move with the window, and go when another program becomes active: a
    // note about a figure must not stand detached from it, nor over another program.
    void OnMove() override;
    void OnActivateApp(bool active) override;
    bool OnClose() override;
    // The window moved to a screen of another DPI: it lays itself out there, and makes the page
    // anew at that DPI, the focus where it was.
    void OnDpiChanged(UINT newDpi, const RECT& suggested) override;

    // Makes the (window-less) page of tab `index`; null for an index without a page.
    virtual std::unique_ptr<CDialog> MakePage(int index);

private:
    // The tab row notes the control that had the focus before it: when a tab is selected, that
    // is the control of the page about to go that the person was in.
    class CTabRow : public CTabCtrl {
    public:
        HWND FocusBefore() const { return focusBefore; }
        void ForgetFocusBefore() { focusBefore = nullptr; }

    protected:
        void OnSetFocus(HWND previous) override;

    private:
        HWND focusBefore = nullptr;
    };

    bool Applies(KeyPlace place, HWND target) const;
    // What the keys do (Keys()).
    bool ShowHelpKey(HWND target, const KeyPress& press);
    bool NextWindowKey(HWND target, const KeyPress& press);
    bool PreviousWindowKey(HWND target, const KeyPress& press);
    bool SelectWholeTextKey(HWND target, const KeyPress& press);
    bool NextTabKey(HWND target, const KeyPress& press);
    bool PreviousTabKey(HWND target, const KeyPress& press);
    bool TabBeforeOnRowKey(HWND target, const KeyPress& press);
    bool TabAfterOnRowKey(HWND target, const KeyPress& press);
    bool FirstTabOnRowKey(HWND target, const KeyPress& press);
    bool LastTabOnRowKey(HWND target, const KeyPress& press);
    bool IntoPageKey(HWND target, const KeyPress& press);
    bool PickLengthKey(HWND target, const KeyPress& press);
    bool PutLengthBackKey(HWND target, const KeyPress& press);
    bool ShorterLengthKey(HWND target, const KeyPress& press);
    bool LongerLengthKey(HWND target, const KeyPress& press);
    bool OpenLinkKey(HWND target, const KeyPress& press);
    bool StayOnLinkKey(HWND target, const KeyPress& press);
    bool TakeFigureKey(HWND target, const KeyPress& press);
    bool UndoInPageKey(HWND target, const KeyPress& press);
    // Shows the page of tab `index` from the tab row, the focus staying there; nothing for the
    // tab shown or no tab.
    void BrowseTo(int index);
    // Shows the tab `step` after (before) the one shown, wrapping round.
    bool SelectTabAfter(int step);

    void AddAboutToSystemMenu() const;
    // The program's icon at the sizes of the caption and of Alt+Tab at the window's DPI.
    void LoadIcons();
    // Help at the topic of where the focus is: the page's in a page (in a field at its
    // paragraph), the window's on the tabs, the one shown in the help window itself.
    void ShowHelp();
    void KeepHelpOffTheFocus();
    void OnSelChangeTab();
    void SelectTab(int index);
    // Shows the page of tab `index` in place of the one shown; `focusRemembered`: with the focus
    // in the control of that page that had it last.
    void ShowPage(int index, bool focusRemembered = true);
    // The Values page while it is shown, else null.
    CValuesPage* ShownValuesPage() const;

    CTabRow tabControl;
    // The program's icon at the window's DPI: the large one (Alt+Tab, the minimised window) and
    // the small one (the caption).
    UniqueIcon icon;
    UniqueIcon smallIcon;
    std::unique_ptr<CDialog> currentPage;
    int currentTab = -1;
    // For each tab, the id of the control of its page that last had the focus (0: none yet).
    int focusedControl[2] = {};
    // The control that had the focus when the window was last deactivated.
    HWND focusWhenLeft = nullptr;
    RECT resultsArea{};  // in the window's client coordinates
    // Made when help is first asked for, and again once its window has been closed; the system
    // destroys the window with this one's, which it is owned by.
    std::unique_ptr<CHelpWindow> helpWindow;
    DealTerms* dealTerms;
};

}  // namespace zendral
