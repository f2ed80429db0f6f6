#include "app/main_dialog.h"

#include "controls/field_tip.h"

#include <new>
#include <string_view>

#include "app/icon_origin.h"
#include "framework/app.h"
#include "framework/dpi.h"
#include "framework/gdi.h"
#include "framework/module.h"
#include "framework/system_calls.h"
#include "framework/text.h"
#include "pages/about_page.h"
#include "pages/values_page.h"
#include "res/resource.h"

namespace zendral {
namespace {

template <class Page>
std::unique_ptr<CDialog> MakePageOf(CWnd* parent, DealTerms* deal) {
    return std::make_unique<Page>(parent, deal);
}

// The tabs, in order: each tab's text and how its page is made.
struct Tab {
    const char* text;
    std::unique_ptr<CDialog> (*makePage)(CWnd* parent, DealTerms* deal);
};
constexpr Tab kTabs[] = {
    {"Values", &MakePageOf<CValuesPage>},
    {"About", &MakePageOf<CAboutPage>},
};
static_assert(std::string_view(kTabs[CMainDialog::kValuesTab].text) == "Values");
static_assert(std::string_view(kTabs[CMainDialog::kAboutTab].text) == "About");
static_assert(std::size(kTabs) == 2, "one remembered control for each tab");

bool IsTab(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kTabs));
}

}  // namespace

CMainDialog::CMainDialog(DealTerms* deal) : CDialog(IDD_MAIN), dealTerms(deal) {}

CMainDialog::~CMainDialog() = default;

void CMainDialog::BindControls(Binder& binder) {
    binder.Bind(IDC_TAB, tabControl);
}

bool CMainDialog::OnInitDialog() {
    AddAboutToSystemMenu();
    LoadIcons();
    for (int index = 0; IsTab(index); ++index) tabControl.InsertItem(index, kTabs[index].text);
    ShowPage(kValuesTab);
    return true;
}

void CMainDialog::AddAboutToSystemMenu() const {
    HMENU systemMenu = GetSystemMenu(Hwnd(), FALSE);
    if (!systemMenu) return;
    const std::string text = LoadResourceString(IDS_ABOUT_MENU);
    if (text.empty()) return;
    AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(systemMenu, MF_STRING, IDM_ABOUT, Widen(text).c_str());
}

void CMainDialog::LoadIcons() {
    const auto load = [this](int width, int height) {
        return UniqueIcon(static_cast<HICON>(sys::LoadImageW(
            ModuleInstance(), MAKEINTRESOURCEW(IDI_MAIN), IMAGE_ICON,
            SystemMetricForDpi(width, Dpi()), SystemMetricForDpi(height, Dpi()), 0)));
    };
    UniqueIcon large = load(SM_CXICON, SM_CYICON);
    UniqueIcon small = load(SM_CXSMICON, SM_CYSMICON);
    Send(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large.Get()));
    Send(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.Get()));
    // The icons shown before go once the window no longer shows them.
    icon = std::move(large);
    smallIcon = std::move(small);
}

void CMainDialog::OnDpiChanged(UINT newDpi, const RECT& suggested) {
    HWND focus = GetFocus();
    int focused = 0;
    if (currentPage && currentPage->Hwnd()) {
        for (HWND control = focus; control && IsChild(currentPage->Hwnd(), control);
             control = GetParent(control)) {
            if (GetParent(control) == currentPage->Hwnd()) focused = GetDlgCtrlID(control);
        }
    }
    CDialog::OnDpiChanged(newDpi, suggested);
    LoadIcons();
    if (currentTab < 0) return;
    // A page made at the new DPI, as a start there makes it; the old one goes first, taking
    // along any note or tip that stood at its fields.
    // A figure being typed is taken first, as when the page goes for another tab.
    const int tab = currentTab;
    const int remembered = focusedControl[tab];
    if (focused != 0) SetFocus(tabControl.Hwnd());
    ShowPage(tab, false);
    focusedControl[tab] = focused != 0 ? focused : remembered;
    if (focused != 0 && currentPage) FocusAsTabDoes(currentPage->Item(focused));
}

std::unique_ptr<CDialog> CMainDialog::MakePage(int index) {
    return IsTab(index) ? kTabs[index].makePage(this, dealTerms) : nullptr;
}

void CMainDialog::CTabRow::OnSetFocus(HWND previous) {
    focusBefore = previous;
    CTabCtrl::OnSetFocus(previous);
}

void CMainDialog::ShowPage(int index, bool focusRemembered) {
    if (!IsTab(index)) return;
    // The old page goes first, so a failure below never leaves it half-alive or pointed to.
    if (currentPage) {
        HWND page = currentPage->Hwnd();
        // The page's own control that holds the control the focus left (a combo box holds its
        // edit part).
        for (HWND control = tabControl.FocusBefore(); control && IsChild(page, control);
             control = GetParent(control)) {
            if (GetParent(control) == page) focusedControl[currentTab] = GetDlgCtrlID(control);
        }
        currentPage->DestroyWindow();
        currentPage.reset();
        currentTab = -1;
    }
    std::unique_ptr<CDialog> page;
    try {
        page = MakePage(index);
    } catch (const std::bad_alloc&) {
        // No memory for a page is no fault of the program's: the window stays, without a page,
        // and the next selection tries again. The figures live in the deal, not in the page, so
        // none is lost. Any other exception is a fault and ends the program with its message.
        page.reset();
    }
    if (page) page->LieOnTab(tabControl.Hwnd());
    if (!page || !page->Create()) {
        // Said, so that an empty tab is not taken for the program's answer.
        const std::string text = std::string("The ") + kTabs[index].text +
                                 " page could not be shown. Choose another tab and come back to "
                                 "try again.";
        ShowMessage(IsWindowVisible(Hwnd()) ? Hwnd() : nullptr, text, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    BringWindowToTop(page->Hwnd());
    if (const auto* values = dynamic_cast<const CValuesPage*>(page.get())) {
        resultsArea = values->ResultsArea();
        MapWindowPoints(HWND_DESKTOP, Hwnd(), reinterpret_cast<POINT*>(&resultsArea), 2);
    }
    currentPage = std::move(page);
    currentTab = index;
    if (focusRemembered && focusedControl[index] != 0)
        FocusAsTabDoes(currentPage->Item(focusedControl[index]));
}

RECT CMainDialog::ResultsArea() const {
    RECT area = resultsArea;
    if (IsRectEmpty(&area) || !Hwnd()) return RECT{};
    MapWindowPoints(Hwnd(), HWND_DESKTOP, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

void CMainDialog::ShowHelp() {
    const HelpPlace place = HelpPlaceAt(GetFocus());
    if (!helpWindow || !helpWindow->Hwnd()) {
        // Help leaves the results in view where it can: the person reads both at once.
        helpWindow = std::make_unique<CHelpWindow>(this, ResultsArea());
    }
    if (!helpWindow->ShowTopic(place.topic, place.paragraph)) {
        ShowMessage(Hwnd(), "Failed to launch help.", MB_OK | MB_ICONEXCLAMATION);
    }
}

void CMainDialog::OnSelChangeTab() {
    ShowPage(tabControl.GetCurSel());
}

bool CMainDialog::OnNotify(NMHDR& header, LRESULT& result) {
    if (header.idFrom != IDC_TAB || header.code != TCN_SELCHANGE) return false;
    OnSelChangeTab();
    result = 0;
    return true;
}

// As a click on a tab would: nothing when it is already selected. Selecting it by message sends
// no TCN_SELCHANGE, so the page is switched here.
void CMainDialog::SelectTab(int index) {
    if (tabControl.GetCurSel() == index) return;
    // A click on a tab takes the focus first, which commits a figure typed and not yet committed
    // on the page about to go.
    SetFocus(tabControl.Hwnd());
    tabControl.SetCurSel(index);
    OnSelChangeTab();
}

bool CMainDialog::OnSysCommand(UINT command, LPARAM) {
    // The system keeps the low four bits of a system command for itself; a menu entry's id is
    // the rest.
    constexpr UINT kSystemsOwnBits = 0x000F;
    if ((command & ~kSystemsOwnBits) != IDM_ABOUT) return false;
    SelectTab(kAboutTab);
    return true;
}

CValuesPage* CMainDialog::ShownValuesPage() const {
    return currentPage && currentPage->Hwnd() ? dynamic_cast<CValuesPage*>(currentPage.get())
                                              : nullptr;
}

// The program's main window, not a passing dialog: no key closes it by accident, and the deal
// with it. Enter and Esc are the key table's; the dialog manager's IDOK and IDCANCEL, which they
// would otherwise become, do nothing.
void CMainDialog::OnOK() {}
void CMainDialog::OnCancel() {}

// Wherever the focus is: Esc in a page is the page's, but the close box always closes.
bool CMainDialog::OnClose() {
    EndDialog(IDCANCEL);
    return true;
}

// The dialog manager puts the focus back itself, but with the caret at the start of a field,
// where the next figure typed would spoil the one shown.
bool CMainDialog::OnActivate(UINT state, HWND) {
    if (state == WA_INACTIVE) {
        HWND focus = GetFocus();
        focusWhenLeft = focus && IsChild(Hwnd(), focus) ? focus : nullptr;
        return false;
    }
    HWND control = focusWhenLeft;
    const bool restore = control && IsWindow(control) && IsChild(Hwnd(), control) &&
                         IsWindowVisible(control) && IsWindowEnabled(control);
    if (restore) FocusAsTabDoes(control);
    KeepHelpOffTheFocus();
    return restore;
}

// Help, owned by this window, stays above it: where it covers the control the person comes back
// to, it moves aside.
void CMainDialog::KeepHelpOffTheFocus() {
    HWND focus = GetFocus();
    if (!helpWindow || !focus || !IsChild(Hwnd(), focus)) return;
    // The dialog's own control that holds the focus (a combo box holds its edit part): the whole
    // control is what the person looks at.
    while (GetParent(focus) && !CDialog::FromHandle(GetParent(focus))) focus = GetParent(focus);
    RECT control{};
    if (GetWindowRect(focus, &control)) helpWindow->MoveClearOf(control);
}

void CMainDialog::OnMove() {
    CFieldTip::FollowFields();
}

void CMainDialog::OnActivateApp(bool active) {
    if (!active) CFieldTip::DismissAll();
}

bool CMainDialog::OnPaint() {
    if (!IsIconic(Hwnd())) return false;
    PaintDC dc(Hwnd());
    Send(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.Get()), 0);
    const RECT client = ClientRect();
    const POINT origin =
        CentredIconOrigin(SIZE{client.right - client.left, client.bottom - client.top},
                          SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)});
    DrawIcon(dc.Get(), origin.x, origin.y, icon.Get());
    return true;
}

HICON CMainDialog::OnQueryDragIcon() {
    return icon.Get();
}

}  // namespace zendral
