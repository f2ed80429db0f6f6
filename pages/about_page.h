// The page of the tab "About": the program's title, notices and links.
#pragma once

#include "calc/deal.h"
#include "framework/dialog.h"

namespace zendral {

// Shown from template IDD_ABOUT as a modeless child of the main window, which creates and
// destroys it (the page contract). It keeps the deal pointer like every page, and never reads
// it.
class CAboutPage : public CDialog {
public:
    CAboutPage(CWnd* parent, DealTerms* deal);
    ~CAboutPage() override;

protected:
    DealTerms* dealTerms;
};

}  // namespace zendral
