// The program's keys: one table, and what each key does. A key pressed in the main window or in
// help reaches CMainDialog::OnKeyPress before the dialog manager or any control sees it, and
// goes through the rows in order. Adding a key is a row here and, unless it is Windows' own, its
// handler below; the README and the help name every row's key (tests/app/keys_test.cpp).
#include "app/main_dialog.h"

#include "controls/hyperlink_static.h"
#include "controls/length_box.h"
#include "pages/values_page.h"

namespace zendral {
namespace {

// Enter, Esc and the arrows are read as the dialog manager and the controls read them: with Shift
// or Ctrl held too, never with Alt, which makes them other keys (Alt+Down opens a list).
constexpr unsigned kShiftOrCtrl = kShiftKey | kControlKey;

// The length box, or the box whose edit part `window` is; null for any other window.
CLengthBox* LengthBoxAt(HWND window) {
    for (HWND box : {window, window ? GetParent(window) : nullptr}) {
        if (auto* found = dynamic_cast<CLengthBox*>(CWnd::FromHandle(box)); found) return found;
    }
    return nullptr;
}

CHyperlinkStatic* LinkAt(HWND window) {
    return dynamic_cast<CHyperlinkStatic*>(CWnd::FromHandle(window));
}

}  // namespace

std::span<const CMainDialog::Key> CMainDialog::Keys() {
    using P = KeyPlace;
    using M = CMainDialog;
    static constexpr Key kKeys[] = {
        // Wherever the focus is, in this window and in help.
        {{VK_F1}, P::Windows, &M::ShowHelpKey, "F1", "help about where the focus is"},
        {{VK_F6}, P::Windows, &M::NextWindowKey, "F6", "to help and back, help left open"},
        {{VK_F6, kShiftKey}, P::Windows, &M::PreviousWindowKey, "Shift+F6", "as F6, backwards"},
        {{VK_F4, kAltKey}, P::Windows, nullptr, "Alt+F4", "closes the window (in help, help)"},
        {{'A', kControlKey, kShiftKey},
         P::TextField,
         &M::SelectWholeTextKey,
         "Ctrl+A",
         "selects the whole text"},
        {{'C', kControlKey}, P::TextField, nullptr, "Ctrl+C", "copies what is selected"},
        // Wherever the focus is in this window.
        {{VK_TAB, kControlKey}, P::MainWindow, &M::NextTabKey, "Ctrl+Tab", "the next tab"},
        {{VK_TAB, kControlKey | kShiftKey},
         P::MainWindow,
         &M::PreviousTabKey,
         "Ctrl+Shift+Tab",
         "the previous tab"},
        {{VK_NEXT, kControlKey, kShiftKey},
         P::MainWindow,
         &M::NextTabKey,
         "Ctrl+Page Down",
         "the next tab"},
        {{VK_PRIOR, kControlKey, kShiftKey},
         P::MainWindow,
         &M::PreviousTabKey,
         "Ctrl+Page Up",
         "the previous tab"},
        {{VK_TAB}, P::MainWindow, nullptr, "Tab", "the next control, the tab row among them"},
        {{VK_TAB, kShiftKey}, P::MainWindow, nullptr, "Shift+Tab", "the previous control"},
        // On the tab row, as in a property sheet: another page, the focus staying on the row.
        {{VK_LEFT, kNoModifier, kShiftKey},
         P::TabRow,
         &M::TabBeforeOnRowKey,
         "arrow keys",
         "the tab before"},
        {{VK_UP, kNoModifier, kShiftKey},
         P::TabRow,
         &M::TabBeforeOnRowKey,
         "arrow keys",
         "the tab before"},
        {{VK_RIGHT, kNoModifier, kShiftKey},
         P::TabRow,
         &M::TabAfterOnRowKey,
         "arrow keys",
         "the tab after"},
        {{VK_DOWN, kNoModifier, kShiftKey},
         P::TabRow,
         &M::TabAfterOnRowKey,
         "arrow keys",
         "the tab after"},
        {{VK_HOME, kNoModifier, kShiftKey},
         P::TabRow,
         &M::FirstTabOnRowKey,
         "Home",
         "the first tab"},
        {{VK_END, kNoModifier, kShiftKey}, P::TabRow, &M::LastTabOnRowKey, "End", "the last tab"},
        {{VK_RETURN, kNoModifier, kShiftOrCtrl},
         P::TabRow,
         &M::IntoPageKey,
         "Enter",
         "into the page, as Tab"},
        // The length box: its list before the field it is.
        {{VK_F4}, P::LengthBox, nullptr, "F4", "opens and closes the list"},
        {{VK_DOWN, kAltKey}, P::LengthBox, nullptr, "Alt+Down Arrow", "opens and closes the list"},
        {{VK_RETURN, kNoModifier, kShiftOrCtrl},
         P::LengthList,
         &M::PickLengthKey,
         "Enter",
         "takes the highlighted length"},
        {{VK_ESCAPE, kNoModifier, kShiftOrCtrl},
         P::LengthList,
         &M::PutLengthBackKey,
         "Esc",
         "puts back the length shown when the list opened"},
        {{VK_UP, kNoModifier, kShiftOrCtrl},
         P::LengthBox,
         &M::ShorterLengthKey,
         "Up Arrow",
         "takes the list's length below"},
        {{VK_DOWN, kNoModifier, kShiftOrCtrl},
         P::LengthBox,
         &M::LongerLengthKey,
         "Down Arrow",
         "takes the list's length above"},
        // The links of the About page.
        {{VK_RETURN, kNoModifier, kShiftOrCtrl},
         P::Link,
         &M::OpenLinkKey,
         "Enter",
         "opens the link"},
        {{VK_SPACE, kNoModifier, kShiftOrCtrl},
         P::Link,
         &M::OpenLinkKey,
         "Space",
         "opens the link"},
        {{VK_LEFT, kNoModifier, kShiftOrCtrl},
         P::Link,
         &M::StayOnLinkKey,
         "arrow keys",
         "nothing: the focus stays on the link"},
        {{VK_RIGHT, kNoModifier, kShiftOrCtrl},
         P::Link,
         &M::StayOnLinkKey,
         "arrow keys",
         "nothing: the focus stays on the link"},
        {{VK_UP, kNoModifier, kShiftOrCtrl},
         P::Link,
         &M::StayOnLinkKey,
         "arrow keys",
         "nothing: the focus stays on the link"},
        {{VK_DOWN, kNoModifier, kShiftOrCtrl},
         P::Link,
         &M::StayOnLinkKey,
         "arrow keys",
         "nothing: the focus stays on the link"},
        // The figures.
        {{VK_RETURN, kNoModifier, kShiftOrCtrl},
         P::Input,
         &M::TakeFigureKey,
         "Enter",
         "takes the figure, the focus staying"},
        {{VK_ESCAPE, kNoModifier, kShiftOrCtrl},
         P::MainWindow,
         &M::UndoInPageKey,
         "Esc",
         "sends a note away, else puts back the figure typed"},
        // Help.
        {{VK_ESCAPE}, P::Help, nullptr, "Esc", "closes help"},
        {{VK_UP}, P::Help, nullptr, "arrow keys", "move through the text"},
        {{VK_DOWN}, P::Help, nullptr, "arrow keys", "move through the text"},
        {{VK_PRIOR}, P::Help, nullptr, "Page Up", "moves a page up"},
        {{VK_NEXT}, P::Help, nullptr, "Page Down", "moves a page down"},
    };
    return kKeys;
}

bool CMainDialog::OnKeyPress(const KeyPress& press, HWND target) {
    for (const Key& key : Keys()) {
        if (key.handler && key.chord.Matches(press) && Applies(key.place, target) &&
            (this->*key.handler)(target, press))
            return true;
    }
    return false;
}

bool CMainDialog::Applies(KeyPlace place, HWND target) const {
    if (!target) return false;
    const bool inWindow = target == Hwnd() || IsChild(Hwnd(), target);
    HWND help = helpWindow ? helpWindow->Hwnd() : nullptr;
    const bool inHelp = help && (target == help || IsChild(help, target));
    switch (place) {
        case KeyPlace::Windows:
            return inWindow || inHelp;
        case KeyPlace::MainWindow:
            return inWindow;
        case KeyPlace::TabRow:
            return target == tabControl.Hwnd();
        case KeyPlace::Input: {
            const CValuesPage* values = ShownValuesPage();
            return values && values->IsInput(target);
        }
        case KeyPlace::LengthBox:
            return inWindow && LengthBoxAt(target);
        case KeyPlace::LengthList: {
            const CLengthBox* box = inWindow ? LengthBoxAt(target) : nullptr;
            return box && box->IsDroppedDown();
        }
        case KeyPlace::Link:
            return inWindow && LinkAt(target);
        case KeyPlace::TextField:
            return (inWindow || inHelp) && IsTextField(target);
        case KeyPlace::Help:
            return inHelp;
    }
    return false;
}

bool CMainDialog::ShowHelpKey(HWND, const KeyPress&) {
    ShowHelp();
    return true;
}

// With no window to go to, F6 is left to the control.
bool CMainDialog::NextWindowKey(HWND target, const KeyPress&) {
    return ActivateNextWindow(target, false);
}

bool CMainDialog::PreviousWindowKey(HWND target, const KeyPress&) {
    return ActivateNextWindow(target, true);
}

// As in every text field of the system's own programs.
bool CMainDialog::SelectWholeTextKey(HWND target, const KeyPress&) {
    SendMessageW(target, EM_SETSEL, 0, -1);
    return true;
}

// Wherever the focus is in the window, as in every tabbed window of the system; they wrap round.
bool CMainDialog::NextTabKey(HWND, const KeyPress&) {
    return SelectTabAfter(1);
}

bool CMainDialog::PreviousTabKey(HWND, const KeyPress&) {
    return SelectTabAfter(-1);
}

bool CMainDialog::SelectTabAfter(int step) {
    const int count = tabControl.GetItemCount();
    if (count <= 0) return false;
    SelectTab((tabControl.GetCurSel() + step + count) % count);
    return true;
}

// On the tab row the keys show another page and leave the focus there, as in a property sheet:
// Tab then goes into the page. They stop at the ends.
bool CMainDialog::TabBeforeOnRowKey(HWND, const KeyPress&) {
    BrowseTo(tabControl.GetCurSel() - 1);
    return true;
}

bool CMainDialog::TabAfterOnRowKey(HWND, const KeyPress&) {
    BrowseTo(tabControl.GetCurSel() + 1);
    return true;
}

bool CMainDialog::FirstTabOnRowKey(HWND, const KeyPress&) {
    BrowseTo(0);
    return true;
}

bool CMainDialog::LastTabOnRowKey(HWND, const KeyPress&) {
    BrowseTo(tabControl.GetItemCount() - 1);
    return true;
}

void CMainDialog::BrowseTo(int index) {
    if (index < 0 || index >= tabControl.GetItemCount() || index == tabControl.GetCurSel()) return;
    tabControl.SetCurSel(index);
    ShowPage(index);
    SetFocus(tabControl.Hwnd());
    // The person was on the tab row, not in the page just made.
    tabControl.ForgetFocusBefore();
}

// Enter on the tab row goes into the page, as Tab does.
bool CMainDialog::IntoPageKey(HWND, const KeyPress&) {
    if (currentPage && currentPage->Hwnd()) {
        if (HWND first = GetNextDlgTabItem(currentPage->Hwnd(), nullptr, FALSE))
            FocusAsTabDoes(first);
    }
    return true;
}

// With no length picked the list closes, and Enter goes on to take the figure in the box.
bool CMainDialog::PickLengthKey(HWND target, const KeyPress&) {
    return LengthBoxAt(target)->PickHighlighted();
}

bool CMainDialog::PutLengthBackKey(HWND target, const KeyPress&) {
    LengthBoxAt(target)->CloseAndPutBack();
    return true;
}

bool CMainDialog::ShorterLengthKey(HWND target, const KeyPress&) {
    LengthBoxAt(target)->Step(-1);
    return true;
}

bool CMainDialog::LongerLengthKey(HWND target, const KeyPress&) {
    LengthBoxAt(target)->Step(1);
    return true;
}

// A key held down opens the address once.
bool CMainDialog::OpenLinkKey(HWND target, const KeyPress& press) {
    if (!press.repeated) LinkAt(target)->Open();
    return true;
}

// A link is alone in its group: the dialog manager's walk through the group would leave the page
// for the window's other controls.
bool CMainDialog::StayOnLinkKey(HWND, const KeyPress&) {
    return true;
}

bool CMainDialog::TakeFigureKey(HWND, const KeyPress&) {
    ShownValuesPage()->TakeFocusedFigure();
    return true;
}

// Esc is the page's wherever the focus is in the window: a note standing goes, or the figure
// being typed is put back. The About page has neither.
bool CMainDialog::UndoInPageKey(HWND, const KeyPress&) {
    if (CValuesPage* values = ShownValuesPage()) values->DismissNoteOrPutBack();
    return true;
}

}  // namespace zendral
