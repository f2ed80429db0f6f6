#include "tests/support/recorded_command_line.h"

#include <windows.h>

#include <thread>

#include "framework/module.h"
#include "framework/unique_handle.h"

namespace zendral::test {
namespace {

constexpr const char* kOutputVariable = "ZENDRAL_RECORDER_OUTPUT";

std::string TempFolder() {
    char folder[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    return length > 0 && length < sizeof folder ? std::string(folder, length) : std::string();
}

// The file's whole content, or nothing if it cannot be opened or read to its end.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    const UniqueFile file(CreateFileA(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > 1 << 20) return std::nullopt;
    std::string content(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!content.empty() && (!ReadFile(file.Get(), content.data(),
                                       static_cast<DWORD>(content.size()), &read, nullptr) ||
                             read != content.size()))
        return std::nullopt;
    return content;
}

}  // namespace

std::string TestProgramFolder() {
    const std::string path = ModulePath();
    return path.substr(0, path.find_last_of('\\') + 1);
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

std::optional<std::string> RecordedCommandLine::Wait(std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The recorder renames a finished file into place, but the rename may still hold the
        // file open for a moment (a sharing violation here), so only a whole read counts.
        if (auto content = ReadWholeFile(outputPath)) return content;
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace zendral::test
