/*
 * Registers the tab, bar and standard common control classes once per process: the static's
 * initialiser runs only on the first call.
 */
#include "framework/common_controls.h"

#include "framework/win32.h"

namespace zendral {

void EnsureCommonControls() {
    static const bool registered = [] {
        INITCOMMONCONTROLSEX classes{};
        classes.dwSize = sizeof classes;
        classes.dwICC = ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES;
        return InitCommonControlsEx(&classes) != FALSE;
    }();
    (void)registered;
}

}  // namespace zendral
