#include "pages/about_page.h"

#include "framework/dpi.h"
#include "framework/module.h"
#include "framework/system_calls.h"
#include "framework/window.h"
#include "res/resource.h"

namespace zendral {
namespace {

// The page's one picture: the static control that shows an icon; null without one.
HWND IconLabelOf(HWND page) {
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsOfClass(child, L"Static") &&
            (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return child;
    }
    return nullptr;
}

}  // namespace

AccessibleFacts CPicture::Accessible() const {
    AccessibleFacts facts = CStatic::Accessible();
    facts.role = ROLE_SYSTEM_GRAPHIC;
    return facts;
}

// Every page is made with the deal; this one shows nothing of it.
CAboutPage::CAboutPage(CWnd* parent, DealTerms* /*deal*/) : CDialog(IDD_ABOUT, parent) {}

CAboutPage::~CAboutPage() {
    // The label must not keep drawing an icon that goes with this object.
    if (programIcon.Hwnd()) programIcon.Send(STM_SETICON, 0);
}

void CAboutPage::BindControls(Binder& binder) {
    binder.Bind(IDC_AUTHOR_LINK, authorLink);
    binder.Bind(IDC_UPDATE_LINK, updateLink);
    binder.Bind(IconLabelOf(Hwnd()), programIcon);
    programIcon.SetAccessibleName(kIconName);
}

bool CAboutPage::OnInitDialog() {
    // The name stays on show; only what a click opens, and the tooltip, change.
    authorLink.SetLinkAddress(kAuthorAddress);
    // The icon at the page's DPI, as the system draws icons of that size; the label takes its size.
    icon = UniqueIcon(static_cast<HICON>(sys::LoadImageW(
        ModuleInstance(), MAKEINTRESOURCEW(IDI_MAIN), IMAGE_ICON,
        SystemMetricForDpi(SM_CXICON, Dpi()), SystemMetricForDpi(SM_CYICON, Dpi()), 0)));
    if (icon) programIcon.Send(STM_SETICON, reinterpret_cast<WPARAM>(icon.Get()));
    return true;
}

}  // namespace zendral
