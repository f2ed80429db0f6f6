// The program's application object with a stand-in for Windows Sockets, for the tests that run
// the whole program from its start.
#pragma once

#include "app/calc_app.h"
#include "app/main_dialog.h"
#include "tests/support/fake_sockets.h"

namespace zendral::test {

class TestCalcApp : public CCalcApp {
public:
    TestCalcApp() { SetSocketsApiForTesting(FakeSockets::Api()); }

    CMainDialog* Main() const { return dynamic_cast<CMainDialog*>(MainWindow()); }
};

}  // namespace zendral::test
