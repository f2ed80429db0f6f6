#include "tests/support/recorded_command_line.h"

#include <windows.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace zendral::test {
namespace {

constexpr const char* kOutputVariable = "ZENDRAL_RECORDER_OUTPUT";

std::string TempFolder() {
    char folder[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    return length > 0 && length < sizeof folder ? std::string(folder, length) : std::string();
}

}  // namespace

std::string TestProgramFolder() {
    char path[4096];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path, length < sizeof path ? length : 0);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string RecordedCommandLine::RecorderPath() {
    return TestProgramFolder() + "command_line_recorder.exe";
}

std::string RecordedCommandLine::QuotedRecorderPath() {
    std::string quoted = "\"";
    quoted += RecorderPath();
    quoted += '"';
    return quoted;
}

RecordedCommandLine::RecordedCommandLine() {
    Reset();
}

RecordedCommandLine::~RecordedCommandLine() {
    SetEnvironmentVariableA(kOutputVariable, nullptr);
    DeleteFileA(outputPath.c_str());
}

void RecordedCommandLine::Reset() {
    // A new file each time: a recorder started late by an earlier step cannot be mistaken
    // for the one that the next step starts.
    static int serial = 0;
    if (!outputPath.empty()) DeleteFileA(outputPath.c_str());
    outputPath = TempFolder() + "zendral-recorded-" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(++serial) + ".txt";
    DeleteFileA(outputPath.c_str());
    SetEnvironmentVariableA(kOutputVariable, outputPath.c_str());
}

bool RecordedCommandLine::Recorded() const {
    return GetFileAttributesA(outputPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::string> RecordedCommandLine::Wait(std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!Recorded()) {
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream file(outputPath, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

}  // namespace zendral::test
