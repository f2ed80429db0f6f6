#include "pages/values_page.h"

#include "res/resource.h"

namespace zendral {

CValuesPage::CValuesPage(CWnd* parent, DealTerms* deal)
    : CDialog(IDD_VALUES, parent), dealTerms(deal) {}

CValuesPage::~CValuesPage() = default;

}  // namespace zendral
