#include "pages/about_page.h"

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

CAboutPage::~CAboutPage() = default;

void CAboutPage::BindControls(Binder& binder) {
    binder.Bind(IDC_AUTHOR_LINK, authorLink);
    binder.Bind(IDC_UPDATE_LINK, updateLink);
    binder.Bind(IconLabelOf(Hwnd()), programIcon);
    programIcon.SetAccessibleName(kIconName);
}

bool CAboutPage::OnInitDialog() {
    // The name stays on show; only what a click opens, and the tooltip, change.
    authorLink.SetLinkAddress(kAuthorAddress);
    return true;
}

}  // namespace zendral
