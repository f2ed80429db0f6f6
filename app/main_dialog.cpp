#include "app/main_dialog.h"

#include <new>

#include "app/icon_origin.h"
#include "framework/gdi.h"
#include "framework/module.h"
#include "pages/about_page.h"
#include "pages/values_page.h"
#include "res/resource.h"

namespace zendral {

CMainDialog::CMainDialog(DealTerms* deal)
    : CDialog(IDD_MAIN),
      icon(LoadIconA(ModuleInstance(), MAKEINTRESOURCEA(IDI_MAIN))),
      dealTerms(deal) {}

CMainDialog::~CMainDialog() = default;

void CMainDialog::BindControls(Binder& binder) {
    binder.Bind(IDC_TAB, tabControl);
}

bool CMainDialog::OnInitDialog() {
    AddAboutToSystemMenu();
    Send(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    Send(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    tabControl.InsertItem(kValuesTab, "Values");
    tabControl.InsertItem(kAboutTab, "About");
    ShowPage(kValuesTab);
    return true;
}

void CMainDialog::AddAboutToSystemMenu() const {
    HMENU systemMenu = GetSystemMenu(Hwnd(), FALSE);
    if (!systemMenu) return;
    const std::string text = LoadResourceString(IDS_ABOUT_MENU);
    if (text.empty()) return;
    AppendMenuA(systemMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(systemMenu, MF_STRING, IDM_ABOUT, text.c_str());
}

std::unique_ptr<CDialog> CMainDialog::MakePage(int index) {
    switch (index) {
        case kValuesTab:
            return std::make_unique<CValuesPage>(this, dealTerms);
        case kAboutTab:
            return std::make_unique<CAboutPage>(this, dealTerms);
        default:
            return nullptr;
    }
}

void CMainDialog::ShowPage(int index) {
    if (index != kValuesTab && index != kAboutTab) return;
    // The old page goes first, so a failure below never leaves it half-alive or pointed to.
    if (currentPage) {
        currentPage->DestroyWindow();
        currentPage.reset();
    }
    std::unique_ptr<CDialog> page;
    try {
        page = MakePage(index);
    } catch (const std::bad_alloc&) {
        return;
    }
    if (!page || !page->Create()) return;
    BringWindowToTop(page->Hwnd());
    currentPage = std::move(page);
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
    if ((command & 0xFFF0) != IDM_ABOUT) return false;
    SelectTab(kAboutTab);
    return true;
}

// The tabs are no tab stop, so from the keyboard these keys reach the other page, as in every
// tabbed window of the system; they wrap around.
bool CMainDialog::PreTranslateWindowKey(MSG& message) {
    const bool ownWindow = message.hwnd == Hwnd() || IsChild(Hwnd(), message.hwnd);
    if (ownWindow && message.message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 &&
        GetKeyState(VK_MENU) >= 0) {
        int step = 0;
        if (message.wParam == VK_TAB) step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
        if (message.wParam == VK_NEXT) step = 1;
        if (message.wParam == VK_PRIOR) step = -1;
        const int count = tabControl.GetItemCount();
        if (step != 0 && count > 0) {
            SelectTab((tabControl.GetCurSel() + step + count) % count);
            return true;
        }
    }
    return CDialog::PreTranslateWindowKey(message);
}

bool CMainDialog::OnPaint() {
    if (!IsIconic(Hwnd())) return false;
    PaintDC dc(Hwnd());
    Send(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.Get()), 0);
    const RECT client = ClientRect();
    const POINT origin =
        CentredIconOrigin(SIZE{client.right - client.left, client.bottom - client.top},
                          SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)});
    DrawIcon(dc.Get(), origin.x, origin.y, icon);
    return true;
}

HICON CMainDialog::OnQueryDragIcon() {
    return icon;
}

}  // namespace zendral
