// The page of the tab "Values": the deal's inputs and results.
#pragma once

#include "calc/deal.h"
#include "framework/dialog.h"

namespace zendral {

// Shown from template IDD_VALUES as a modeless child of the main window, which creates and
// destroys it (the page contract). The deal is not owned: it outlives every page.
class CValuesPage : public CDialog {
public:
    CValuesPage(CWnd* parent, DealTerms* deal);
    ~CValuesPage() override;

protected:
    DealTerms* dealTerms;
};

}  // namespace zendral
