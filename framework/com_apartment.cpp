#include "framework/com_apartment.h"

#include "framework/lazy_functions.h"

namespace zendral {
namespace {
// Whether EnterShellApartment initialised COM on this thread, and so owes it one CoUninitialize.
thread_local bool entered = false;
}  // namespace

void EnterShellApartment() {
    if (entered) return;
    entered =
        SUCCEEDED(lazy::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
}

void LeaveShellApartment() {
    if (!entered) return;
    entered = false;
    lazy::CoUninitialize();
}

}  // namespace zendral
