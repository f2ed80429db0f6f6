#include "app/calc_app.h"

#include "app/main_dialog.h"
#include "framework/dialog.h"
#include "framework/module.h"
#include "res/resource.h"

namespace zendral {

static_assert(ID_HELP == kHelpCommand, "F1's command must be the one the framework raises");

CCalcApp::CCalcApp() = default;
CCalcApp::~CCalcApp() = default;

bool CCalcApp::OnCommand(WORD id) {
    if (id != ID_HELP) return false;
    OnHelp();
    return true;
}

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
    // Its window went with the main window's; the object must not outlive its owner's.
    helpWindow.reset();
    SetMainWindow(nullptr);
    return false;
}

bool CCalcApp::LaunchHelp(ULONG_PTR context) {
    if (context < kHelpContextBase || !MainWindow()) return false;
    if (!helpWindow || !helpWindow->Hwnd()) {
        // Help leaves the results in view where it can: the person reads both at once.
        const auto* mainDialog = dynamic_cast<const CMainDialog*>(MainWindow());
        helpWindow = std::make_unique<CHelpWindow>(MainWindow(),
                                                   mainDialog ? mainDialog->ResultsArea() : RECT{});
    }
    return helpWindow->ShowTopic(static_cast<UINT>(context - kHelpContextBase));
}

}  // namespace zendral
