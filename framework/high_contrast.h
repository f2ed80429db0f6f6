// Whether the user has asked for high contrast, in which a program draws with the system's
// colours only, none of its own.
#pragma once

#include "framework/win32.h"

namespace zendral {

// Asks the system (SPI_GETHIGHCONTRAST) at every call: the user may switch the mode while the
// program runs, and the system then repaints every window.
inline bool SystemHighContrast() {
    HIGHCONTRASTW setting{};
    setting.cbSize = sizeof setting;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, setting.cbSize, &setting, 0) &&
           (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

// How a window that chooses colours asks. SystemHighContrast, unless a test gives the window
// another answer: Wine can neither switch the mode on nor report it.
using HighContrastQuery = bool (*)();

}  // namespace zendral
