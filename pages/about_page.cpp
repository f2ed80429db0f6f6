#include "pages/about_page.h"

#include "res/resource.h"

namespace zendral {

CAboutPage::CAboutPage(CWnd* parent, DealTerms* deal)
    : CDialog(IDD_ABOUT, parent), dealTerms(deal) {}

CAboutPage::~CAboutPage() = default;

void CAboutPage::BindControls(Binder& binder) {
    binder.Bind(IDC_AUTHOR_LINK, authorLink);
    binder.Bind(IDC_UPDATE_LINK, updateLink);
}

bool CAboutPage::OnInitDialog() {
    // The name stays on show; only what a click opens, and the tooltip, change.
    authorLink.SetLinkAddress(kAuthorAddress);
    return true;
}

}  // namespace zendral
