// The page of the tab "About": the program's title, notices and links.
#pragma once

#include "calc/deal.h"
#include "controls/hyperlink_static.h"
#include "framework/dialog.h"
#include "zendral_version.h"

namespace zendral {

// Shown from template IDD_ABOUT as a modeless child of the main window, which creates and
// destroys it (see CMainDialog). It keeps the deal pointer like every page, and never reads
// it. The author's name opens a new e-mail to the author; the update address opens itself.
class CAboutPage : public CDialog {
public:
    CAboutPage(CWnd* parent, DealTerms* deal);
    ~CAboutPage() override;

    // The address that a click on the author's name opens.
    static constexpr const char* kAuthorAddress = "mailto:" ZENDRAL_CONTACT_TEXT;

protected:
    bool OnInitDialog() override;
    void BindControls(Binder& binder) override;

    CHyperlinkStatic authorLink;
    CHyperlinkStatic updateLink;
    DealTerms* dealTerms;
};

}  // namespace zendral
