// Receives the command line of the test-only recorder program when something starts it.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "tests/support/gui_driver.h"

namespace zendral::test {

// Points the recorder (command_line_recorder.exe, built next to the test program) at a fresh
// output file for as long as the object lives, through an environment variable that the
// programs this process starts inherit.
class RecordedCommandLine {
public:
    RecordedCommandLine();
    ~RecordedCommandLine();
    RecordedCommandLine(const RecordedCommandLine&) = delete;
    RecordedCommandLine& operator=(const RecordedCommandLine&) = delete;

    // Forgets what was recorded and points the recorder at a new output file.
    void Reset();

    // The recorder's full path, without quotes.
    static std::string RecorderPath();
    // The same in double quotes, as a command line names it.
    static std::string QuotedRecorderPath();

    // The command line that the recorder was started with, once it has written it whole;
    // nothing if it has not been started within the timeout. (Whether something was started
    // at all is StartedProcesses' business: a recording may still be on its way.)
    std::optional<std::string> Wait(std::chrono::milliseconds timeout = kProcessTimeout) const;

private:
    std::string outputPath;
};

// The folder of the running test program, with a trailing backslash.
std::string TestProgramFolder();

}  // namespace zendral::test
