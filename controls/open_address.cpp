#include "controls/open_address.h"

#include <climits>

#include "controls/browser_command.h"
#include "controls/open_error.h"
#include "controls/registry_default.h"
#include "framework/com_apartment.h"
#include "framework/lazy_functions.h"
#include "framework/system_calls.h"
#include "framework/text.h"
#include "framework/unique_handle.h"
#include "framework/win32.h"

namespace zendral {
namespace {

int ShellOpen(const std::string& address, int showCommand) {
    EnterShellApartment();
    const auto result = reinterpret_cast<INT_PTR>(lazy::ShellExecuteW(
        nullptr, L"open", Widen(address).c_str(), nullptr, nullptr, showCommand));
    return result > INT_MAX ? INT_MAX : static_cast<int>(result);
}

// The open command of the class registered for ".htm" files; empty when there is none.
std::string RegisteredBrowserCommand() {
    std::string className;
    if (ReadRegistryDefault(HKEY_CLASSES_ROOT, ".htm", className) != ERROR_SUCCESS) return {};
    if (className.empty()) return {};
    std::string command;
    if (ReadRegistryDefault(HKEY_CLASSES_ROOT, className + "\\shell\\open\\command", command) !=
        ERROR_SUCCESS) {
        return {};
    }
    return command;
}

// WinExec's results, from CreateProcessW: WinExec has only the 8-bit form, and the registered
// command may name a folder outside the system's code page. Like WinExec: 33 once the program
// has started; a failure's system error code when below 32, else ERROR_BAD_FORMAT. Unlike it,
// the program does not wait for the browser to be ready for input.
int StartCommandLine(const std::string& command, int showCommand) {
    std::wstring line = Widen(command);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showCommand);
    PROCESS_INFORMATION started{};
    if (!sys::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &started)) {
        const DWORD error = GetLastError();
        return error < 32 ? static_cast<int>(error) : ERROR_BAD_FORMAT;
    }
    const UniqueKernelHandle process(started.hProcess);
    const UniqueKernelHandle thread(started.hThread);
    return 33;
}

}  // namespace

int OpenAddress(const std::string& address, int showCommand) {
    const int shellResult = ShellOpen(address, showCommand);
    if (shellResult > 32) return shellResult;
    return OpenWithRegisteredBrowser(address, showCommand).value_or(shellResult);
}

std::optional<int> OpenWithRegisteredBrowser(const std::string& address, int showCommand) {
    const std::string registered = RegisteredBrowserCommand();
    if (registered.empty()) return std::nullopt;
    const std::string command = BuildBrowserCommand(registered, address);
    if (command.size() >= kMaxCommandLineSize) return kOpenErrorCommandTooLong;
    return StartCommandLine(command, showCommand);
}

}  // namespace zendral
