#include "controls/open_address.h"

#include <climits>

#include "controls/browser_command.h"
#include "controls/open_error.h"
#include "controls/registry_default.h"
#include "framework/com_apartment.h"
#include "framework/win32.h"
// After the platform headers, whose types it uses.
#include <shellapi.h>

namespace zendral {
namespace {

int ShellOpen(const std::string& address, int showCommand) {
    EnterShellApartment();
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, showCommand));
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
    return static_cast<int>(WinExec(command.c_str(), static_cast<UINT>(showCommand)));
}

}  // namespace zendral
