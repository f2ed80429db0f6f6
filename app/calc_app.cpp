#include "app/calc_app.h"

#include <stdexcept>

#include "app/main_dialog.h"
#include "framework/module.h"
#include "res/resource.h"

namespace zendral {

CCalcApp::CCalcApp() = default;
CCalcApp::~CCalcApp() = default;

bool CCalcApp::InitInstance() {
    if (!StartSockets()) {
        ShowMessage(LoadResourceString(IDS_SOCKETS_FAILED), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    Enable3dControls();
    dealTerms = DealTerms{};
    CMainDialog mainDialog(&dealTerms);
    SetMainWindow(&mainDialog);
    mainDialog.DoModal();
    SetMainWindow(nullptr);
    // Short of memory or of window resources: said, as the program ends, rather than ending
    // without a word.
    if (!mainDialog.Opened()) throw std::runtime_error("The program's window could not be opened.");
    return false;
}

}  // namespace zendral
