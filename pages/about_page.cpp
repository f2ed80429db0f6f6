#include "pages/about_page.h"

#include "res/resource.h"

namespace zendral {

CAboutPage::CAboutPage(CWnd* parent, DealTerms* deal)
    : CDialog(IDD_ABOUT, parent), dealTerms(deal) {}

CAboutPage::~CAboutPage() = default;

}  // namespace zendral
