/*
 * Starts accessible_probe.exe with the windows' handles in decimal on its command line, and sends
 * its standard output and error into an inheritable pipe. It waits up to kProcessTimeout for the
 * probe to end, then reads the pipe and turns each line back into a reading with ParseReading. The
 * answer counts only when it holds one line per window; any failure on the way adds a test failure
 * and gives nothing.
 */
#include "tests/support/accessible_probe_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "framework/unique_handle.h"
#include "tests/support/gui_driver.h"
#include "tests/support/recorded_command_line.h"

namespace zendral::test {

std::optional<std::vector<std::optional<AccessibleReading>>> ReadAccessibleFromAnotherProcess(
    const std::vector<HWND>& windows) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    UniqueKernelHandle reader;
    UniqueKernelHandle writer;
    // Room for every answer, so that the probe never waits on a reader that waits on it.
    if (!CreatePipe(reader.Put(), writer.Put(), &inherited, 1 << 16)) {
        ADD_FAILURE() << "No pipe for the probe's answers";
        return std::nullopt;
    }
    // The read end stays with this process alone; with bInheritHandles TRUE below, the probe
    // inherits only the write end.
    SetHandleInformation(reader.Get(), HANDLE_FLAG_INHERIT, 0);

    std::string commandLine = "\"";
    commandLine += TestProgramFolder();
    commandLine += "accessible_probe.exe\"";
    for (HWND window : windows) {
        commandLine += ' ' + std::to_string(reinterpret_cast<UINT_PTR>(window));
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writer.Get();
    startup.hStdError = writer.Get();
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &started)) {
        ADD_FAILURE() << "The probe could not be started: " << commandLine;
        return std::nullopt;
    }
    const UniqueKernelHandle process(started.hProcess);
    const UniqueKernelHandle thread(started.hThread);
    // Only the probe's copy of the write end is left, so reading ends when the probe does.
    writer.Reset();
    if (WaitForSingleObject(process.Get(), static_cast<DWORD>(kProcessTimeout.count())) !=
        WAIT_OBJECT_0) {
        TerminateProcess(process.Get(), 1);
        ADD_FAILURE() << "The probe did not answer in time";
        return std::nullopt;
    }

    std::string output;
    char buffer[4096];
    DWORD read = 0;
    // Once the probe has ended and no write end is left, ReadFile fails or reads zero bytes, which
    // ends the loop.
    while (ReadFile(reader.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
        output.append(buffer, read);
    }
    std::vector<std::optional<AccessibleReading>> readings;
    std::istringstream lines(output);
    // A "none" line, or one without six fields, parses to no reading but still counts towards the
    // number of windows.
    for (std::string line; std::getline(lines, line);) readings.push_back(ParseReading(line));
    if (readings.size() != windows.size()) {
        ADD_FAILURE() << "The probe answered for " << readings.size() << " of " << windows.size()
                      << " windows:\n"
                      << output;
        return std::nullopt;
    }
    return readings;
}

}  // namespace zendral::test
