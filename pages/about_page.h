// The page of the tab "About": the program's title, notices and links.
#pragma once

#include "calc/deal.h"
#include "controls/hyperlink_static.h"
#include "framework/controls.h"
#include "framework/dialog.h"
#include "framework/gdi.h"
#include "zendral_version.h"

namespace zendral {

// A picture of a page, which screen readers hear as a graphic by the name it is given.
class CPicture : public CStatic {
public:
    AccessibleFacts Accessible() const override;
};

// Shown from template IDD_ABOUT as a modeless child of the main window, which creates and
// destroys it (see CMainDialog). It is made with the deal like every page, and neither keeps
// nor reads it. The author's name opens a new e-mail to the author; the update address opens
// itself.
//
// The program's icon is a picture that never takes the focus: no tab stop, and a group of its
// own in the template, so that the arrow keys, which move within a group, never reach it from
// a link. Screen readers hear it as a graphic named kIconName: its window text is the icon's
// resource number, which the system would read out as characters.
class CAboutPage : public CDialog {
public:
    CAboutPage(CWnd* parent, DealTerms* deal);
    ~CAboutPage() override;

    // The address that a click on the author's name opens.
    static constexpr const char* kAuthorAddress = "mailto:" ZENDRAL_CONTACT_TEXT;
    // What screen readers call the program's icon: the program's name.
    static constexpr const char* kIconName = "Zendral";

protected:
    bool OnInitDialog() override;
    void BindControls(Binder& binder) override;

    CHyperlinkStatic authorLink;
    CHyperlinkStatic updateLink;
    CPicture programIcon;
    UniqueIcon icon;  // what programIcon shows
};

}  // namespace zendral
