// The platform headers as the framework uses them: the 8-bit ("A") interfaces, no min/max macros.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: commctrl.h relies on its types.
#include <commctrl.h>
