#include "framework/com_apartment.h"

#include <objbase.h>

namespace zendral {
namespace {
// Whether EnterShellApartment initialised COM on this thread, and so owes it one CoUninitialize.
thread_local bool entered = false;
}  // namespace

void EnterShellApartment() {
    if (entered) return;
    entered = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
}

void LeaveShellApartment() {
    if (!entered) return;
    entered = false;
    CoUninitialize();
}

}  // namespace zendral
