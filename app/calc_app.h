// CCalcApp: the program's application object.
#pragma once

#include "calc/deal.h"
#include "framework/app.h"

namespace zendral {

// Holds the one deal of the run. Its start-up checks that Windows Sockets 1.1 starts (else it
// tells the user and the program ends), zeroes the deal and runs the main window modally; when
// that closes, the program ends. A main window that cannot be made ends the program with the
// message of a fatal error (CWinApp::Run), saying so.
class CCalcApp : public CWinApp {
public:
    CCalcApp();
    ~CCalcApp() override;

    DealTerms dealTerms;

protected:
    bool InitInstance() override;
};

}  // namespace zendral
