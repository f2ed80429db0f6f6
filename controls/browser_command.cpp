/*
 * Trims the registered open command at its placeholder and appends the address after one blank.
 */
#include "controls/browser_command.h"

namespace zendral {

std::string BuildBrowserCommand(std::string_view registeredCommand, std::string_view address) {
    std::string_view kept = registeredCommand;
    // The quoted form is tried first; cutting at its inner %1 would leave the opening quote
    // behind.
    if (const auto quoted = kept.find("\"%1\""); quoted != std::string_view::npos) {
        kept = kept.substr(0, quoted);
    } else if (const auto bare = kept.find("%1"); bare != std::string_view::npos) {
        kept = kept.substr(0, bare);
    }
    std::string command(kept);
    command += ' ';
    command += address;
    return command;
}

}  // namespace zendral
