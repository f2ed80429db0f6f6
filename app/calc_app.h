// CCalcApp: the program's application object.
#pragma once

#include <memory>

#include "app/help_window.h"
#include "calc/deal.h"
#include "framework/app.h"

namespace zendral {

// Holds the one deal of the run. Its start-up checks that Windows Sockets 1.1 starts (else it
// tells the user and the program ends), switches on the 3-D look, zeroes the deal and runs
// the main window modally; when that closes, the program ends. F1 (kHelpCommand) shows the
// help window (CHelpWindow) at the topic of the window with the focus; one help window at most,
// owned by the main window.
class CCalcApp : public CWinApp {
public:
    CCalcApp();
    ~CCalcApp() override;

    bool OnCommand(WORD id) override;

    DealTerms dealTerms;

protected:
    bool InitInstance() override;
    bool LaunchHelp(ULONG_PTR context) override;

private:
    // Made when help is first asked for, and again once its window has been closed.
    std::unique_ptr<CHelpWindow> helpWindow;
};

}  // namespace zendral
