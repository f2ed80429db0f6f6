// The platform headers as the framework uses them, without min/max macros.
//
// Every call that takes or gives text names the wide ("W") interface itself (SetWindowTextW,
// TTM_ADDTOOLW), and UNICODE is not defined: the interface a call uses is written where it is
// made, whatever the build defines, and a leftover 8-bit name stands out (the program's imports
// are checked for them by tests/app/imports_test.cpp). Text crosses between the program's UTF-8
// and the system's UTF-16 through framework/text.h only.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: commctrl.h relies on its types.
#include <commctrl.h>
