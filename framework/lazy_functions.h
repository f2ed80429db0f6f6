// The system functions that only some runs call, and their libraries, loaded when first called:
// a screen reader's questions, a link's address handed to the shell, the registry read when the
// shell cannot open it. None of these libraries is in the program's import table
// (tests/app/imports_test.cpp checks it), and each function is called here as
// lazy::ShellExecuteW(...) with the system's own prototype. Beside each function, what a call
// answers when its library cannot be loaded: the failure its callers already take a path for, and
// the answer of a call that a test makes fail, for those that are rows of the table of fallible
// calls (system_calls.h).
#pragma once

#include "framework/lazy_library.h"
#include "framework/win32.h"
// After the platform headers, whose types they use.
#include <objbase.h>
#include <oleacc.h>
#include <shellapi.h>

namespace zendral::lazy {

// COM, for the shell's apartment: a thread that cannot enter one calls the shell without it.
inline constinit LazyLibrary ole32{L"ole32.dll"};
inline LazyFunction<decltype(::CoInitializeEx)> CoInitializeEx{ole32, "CoInitializeEx", E_FAIL,
                                                               SystemCall::CoInitializeEx};
inline LazyFunction<decltype(::CoUninitialize)> CoUninitialize{ole32, "CoUninitialize"};

// Automation's text and late-bound calls, in which a screen reader's answers are given: a
// question whose answer cannot be made is answered with a failure.
inline constinit LazyLibrary oleaut32{L"oleaut32.dll"};
inline LazyFunction<decltype(::SysAllocStringLen)> SysAllocStringLen{
    oleaut32, "SysAllocStringLen", nullptr, SystemCall::SysAllocStringLen};
inline LazyFunction<decltype(::DispInvoke)> DispInvoke{oleaut32, "DispInvoke", E_FAIL};

// Active Accessibility: without it a screen reader's request for a control's object goes
// unanswered, and the reader falls back on what the system says of the window.
inline constinit LazyLibrary oleacc{L"oleacc.dll"};
inline LazyFunction<decltype(::CreateStdAccessibleObject)> CreateStdAccessibleObject{
    oleacc, "CreateStdAccessibleObject", E_FAIL, SystemCall::CreateStdAccessibleObject};
inline LazyFunction<decltype(::LresultFromObject)> LresultFromObject{
    oleacc, "LresultFromObject", static_cast<LRESULT>(E_FAIL), SystemCall::LresultFromObject};

// The shell, which opens a link's address: without it the link tries the registered browser,
// and failing that reports that a library it needs was not found.
inline constinit LazyLibrary shell32{L"shell32.dll"};
inline LazyFunction<decltype(::ShellExecuteW)> ShellExecuteW{
    shell32, "ShellExecuteW", reinterpret_cast<HINSTANCE>(SE_ERR_DLLNOTFOUND),
    SystemCall::ShellExecuteW};

// The registry, where the browser registered for web pages is looked up: without it no browser
// counts as registered.
inline constinit LazyLibrary advapi32{L"advapi32.dll"};
inline LazyFunction<decltype(::RegOpenKeyExW)> RegOpenKeyExW{
    advapi32, "RegOpenKeyExW", ERROR_PROC_NOT_FOUND, SystemCall::RegOpenKeyExW};
inline LazyFunction<decltype(::RegQueryValueExW)> RegQueryValueExW{
    advapi32, "RegQueryValueExW", ERROR_PROC_NOT_FOUND, SystemCall::RegQueryValueExW};
inline LazyFunction<decltype(::RegCloseKey)> RegCloseKey{advapi32, "RegCloseKey",
                                                         ERROR_PROC_NOT_FOUND};

}  // namespace zendral::lazy
