// The program's entry point.
#include "app/calc_app.h"

namespace {
// Static, so that it lives from before the entry point until after it has returned.
zendral::CCalcApp theApp;
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return theApp.Run();
}
