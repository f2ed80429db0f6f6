// The platform functions that the program calls and that can fail, in one table, each called
// through one seam: a test can make the n-th call of any of them fail as the system would, and so
// walk every answer the program gives to a failure of the system.
//
// The functions of the import table are called here as sys::CreateWindowExW(...), with the
// system's own parameters and result; those of the libraries loaded when needed
// (lazy_functions.h) are rows too, and fail as if their library could not be reached. Beside each
// row, what its failure looks like: the result and, for an imported function, the last error.
// README's development notes say what a person sees when each fails.
//
// In the program nothing arms the seam: a call costs one relaxed load of a flag and a branch
// before the system's function is called as directly as without the seam, and behaves the same.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <string_view>
#include <utility>

#include "framework/win32.h"

namespace zendral {

// The rows of the table, one per fallible function the program calls.
enum class SystemCall : unsigned char {
    // USER32: windows and dialogs, tooltips among them; timers; resources; the screen.
    CreateDialogIndirectParamW,
    CreateWindowExW,
    SetTimer,
    LoadStringW,
    LoadImageW,
    GetMonitorInfoW,
    RegisterWindowMessageW,
    // GDI32: fonts.
    CreateFontIndirectW,
    // KERNEL32: resources, modules, processes.
    FindResourceW,
    LoadLibraryExW,
    CreateProcessW,
    // Loaded when needed (lazy_functions.h): COM, screen readers, the shell, the registry.
    CoInitializeEx,
    CreateStdAccessibleObject,
    LresultFromObject,
    SysAllocStringLen,
    ShellExecuteW,
    RegOpenKeyExW,
    RegQueryValueExW,
};

// The rows' names, in the order of SystemCall.
inline constexpr std::array<std::string_view, 18> kSystemCallNames = {
    "CreateDialogIndirectParamW",
    "CreateWindowExW",
    "SetTimer",
    "LoadStringW",
    "LoadImageW",
    "GetMonitorInfoW",
    "RegisterWindowMessageW",
    "CreateFontIndirectW",
    "FindResourceW",
    "LoadLibraryExW",
    "CreateProcessW",
    "CoInitializeEx",
    "CreateStdAccessibleObject",
    "LresultFromObject",
    "SysAllocStringLen",
    "ShellExecuteW",
    "RegOpenKeyExW",
    "RegQueryValueExW",
};
static_assert(static_cast<std::size_t>(SystemCall::RegQueryValueExW) + 1 ==
              kSystemCallNames.size());

namespace detail {
inline constinit std::atomic<bool> faultsArmed = false;
// Counts a call of `call` on the armed thread; whether it is the one to fail.
bool CountCall(SystemCall call);
}  // namespace detail

// Whether this call of `call` is to fail: never, unless a test armed the seam.
inline bool FailsNow(SystemCall call) {
    return detail::faultsArmed.load(std::memory_order_relaxed) && detail::CountCall(call);
}

// For tests: from now on, the calls that this thread makes of each row are counted, and the
// `nth` call of `failing` (counting from 1) fails; 0 fails none. Calls of other threads are
// neither counted nor failed.
void ArmSystemCallFaults(SystemCall failing, long nth);
// The calls of `call` counted since the seam was armed.
long SystemCallsCounted(SystemCall call);

// A function of the import table, called through the seam: `Function` with the failure `Failure`
// and last error `Error` as the system reports them, when a test makes this call fail.
template <auto Function, SystemCall Row, auto Failure, DWORD Error>
struct Fallible {
    template <class... Arguments>
    auto operator()(Arguments&&... arguments) const
        -> decltype(Function(std::forward<Arguments>(arguments)...)) {
        if (FailsNow(Row)) [[unlikely]] {
            SetLastError(Error);
            return Failure;
        }
        return Function(std::forward<Arguments>(arguments)...);
    }
};

// The imported rows: function, row, failure, last error.
namespace sys {
inline constexpr Fallible<&::CreateDialogIndirectParamW, SystemCall::CreateDialogIndirectParamW,
                          HWND{nullptr}, ERROR_NOT_ENOUGH_MEMORY>
    CreateDialogIndirectParamW;
inline constexpr Fallible<&::CreateWindowExW, SystemCall::CreateWindowExW, HWND{nullptr},
                          ERROR_NOT_ENOUGH_MEMORY>
    CreateWindowExW;
inline constexpr Fallible<&::SetTimer, SystemCall::SetTimer, UINT_PTR{0}, ERROR_NO_SYSTEM_RESOURCES>
    SetTimer;
inline constexpr Fallible<&::LoadStringW, SystemCall::LoadStringW, 0, ERROR_RESOURCE_NAME_NOT_FOUND>
    LoadStringW;
inline constexpr Fallible<&::LoadImageW, SystemCall::LoadImageW, HANDLE{nullptr},
                          ERROR_NOT_ENOUGH_MEMORY>
    LoadImageW;
inline constexpr Fallible<&::GetMonitorInfoW, SystemCall::GetMonitorInfoW, FALSE,
                          ERROR_INVALID_MONITOR_HANDLE>
    GetMonitorInfoW;
inline constexpr Fallible<&::RegisterWindowMessageW, SystemCall::RegisterWindowMessageW, UINT{0},
                          ERROR_NOT_ENOUGH_MEMORY>
    RegisterWindowMessageW;
inline constexpr Fallible<&::CreateFontIndirectW, SystemCall::CreateFontIndirectW, HFONT{nullptr},
                          ERROR_NOT_ENOUGH_MEMORY>
    CreateFontIndirectW;
inline constexpr Fallible<&::FindResourceW, SystemCall::FindResourceW, HRSRC{nullptr},
                          ERROR_NOT_ENOUGH_MEMORY>
    FindResourceW;
inline constexpr Fallible<&::LoadLibraryExW, SystemCall::LoadLibraryExW, HMODULE{nullptr},
                          ERROR_NOT_ENOUGH_MEMORY>
    LoadLibraryExW;
inline constexpr Fallible<&::CreateProcessW, SystemCall::CreateProcessW, FALSE,
                          ERROR_NOT_ENOUGH_MEMORY>
    CreateProcessW;
}  // namespace sys

}  // namespace zendral
