/*
 * Checks OpenAddress's fallback for addresses the shell cannot open: it reads the browser
 * registered for ".htm" from a scratch classes root, builds a command line from that registration
 * and the address, and starts it. The started program is the recorder, whose command line the
 * tests read back and compare with the expected text. SetUp first proves the shell alone fails on
 * the test address and keeps its error code, which later tests expect to get back when no usable
 * browser is registered.
 */
#include "controls/open_address.h"

#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include "controls/open_error.h"
#include "framework/com_apartment.h"
#include "framework/text.h"
#include "tests/support/com_apartment.h"
#include "tests/support/gui_driver.h"
#include "tests/support/message_box.h"
#include "tests/support/recorded_command_line.h"
#include "tests/support/scratch_classes_root.h"
#include "tests/support/started_processes.h"

namespace zendral {
namespace {

// A scheme that nothing serves: with the scratch classes root, the shell cannot open it.
constexpr const char* kUnservedAddress = "zendral-unserved:page/1?a=b";
constexpr const char* kPageClass = "ZendralTest.Page";
constexpr const char* kOpenCommandKey = "ZendralTest.Page\\shell\\open\\command";

// Searching resumes just past the inserted text, so a replacement is never scanned again;
// "{recorder}  {address}" with "{address}" replaced by the address yields the recorder
// placeholder, two blanks and the address.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class OpenAddressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ShellExecuteA reports success as a value above 32, so any value up to 32 is an error
        // code; it is kept to compare with OpenAddress's result when no usable browser is
        // registered.
        shellResult = static_cast<int>(reinterpret_cast<INT_PTR>(
            ShellExecuteA(nullptr, "open", kUnservedAddress, nullptr, nullptr, SW_SHOW)));
        // An ASSERT in SetUp stops the test, so no test runs if the address can be served, where
        // the fallback would never be reached.
        ASSERT_LE(shellResult, 32) << "the shell must not be able to open the test address";
    }

    // The registered command with {recorder} standing for the recorder's quoted path.
    void RegisterBrowser(const std::string& commandTemplate) {
        // The chain that is read is ".htm", then its class, then that class's open command, so
        // both links must be set for a browser to be found.
        classes.SetDefault(".htm", kPageClass);
        classes.SetDefault(kOpenCommandKey, WithRecorder(commandTemplate));
    }

    static std::string WithRecorder(const std::string& text) {
        return ReplaceAll(text, "{recorder}", test::RecordedCommandLine::QuotedRecorderPath());
    }

    test::ScratchClassesRoot classes;
    test::RecordedCommandLine recorded;
    int shellResult = 0;
};

struct FallbackCase {
    const char* registered;
    const char* expectedCommandLine;
};

// Everything from the placeholder on is dropped, so the blank before "%1" remains and a second
// blank comes before the appended address.
TEST_F(OpenAddressTest, FallsBackOnTheRegisteredBrowserWithTheAddressAppended) {
    const std::string address = kUnservedAddress;
    const FallbackCase cases[] = {
        // Quoted placeholder: the program path, two blanks and the address.
        {"{recorder} \"%1\"", "{recorder}  {address}"},
        // Bare placeholder followed by further arguments: they are lost.
        {"{recorder} %1 -new-window", "{recorder}  {address}"},
        // No placeholder: the whole command, one blank and the address.
        {"{recorder} -new-window", "{recorder} -new-window {address}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.registered);
        // Clears the previous case's command line so that Wait reports only this case's start.
        recorded.Reset();
        RegisterBrowser(c.registered);

        EXPECT_GT(OpenAddress(address, SW_SHOW), 32);

        const auto commandLine = recorded.Wait();
        ASSERT_TRUE(commandLine.has_value()) << "the registered browser was not started";
        // The recorder's path is put in first and then the address, giving the exact expected
        // line.
        EXPECT_EQ(*commandLine,
                  ReplaceAll(WithRecorder(c.expectedCommandLine), "{address}", address));
    }
}

// A browser in a folder whose name no 8-bit code page holds whole: WinExec could not start it.
TEST_F(OpenAddressTest, StartsARegisteredBrowserInAFolderNamedInAnyLanguage) {
    wchar_t temp[MAX_PATH] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    // Latin letters with accents together with Chinese characters, so no single 8-bit code page
    // can hold the whole name.
    const std::wstring folder =
        std::wstring(temp) + L"Zendral \u00DCn\u00EFc\u00F8d\u00E9 \u8A08\u7B97 browser";
    const std::wstring browser = folder + L"\\web.exe";
    // The result is not checked, so an existing folder does not fail the test.
    CreateDirectoryW(folder.c_str(), nullptr);
    // The copied recorder records its command line just as the original does, so Wait works for
    // this path too.
    ASSERT_TRUE(CopyFileW(Widen(test::RecordedCommandLine::RecorderPath()).c_str(), browser.c_str(),
                          FALSE));
    // One narrow string serves as both the registered command and the expected text, so both carry
    // the same encoding of the wide path.
    const std::string quoted = "\"" + Narrow(browser) + "\"";
    classes.SetDefault(".htm", kPageClass);
    classes.SetDefault(kOpenCommandKey, quoted + " \"%1\"");

    EXPECT_GT(OpenAddress(kUnservedAddress, SW_SHOW), 32);

    const auto commandLine = recorded.Wait();
    ASSERT_TRUE(commandLine.has_value()) << "the registered browser was not started";
    EXPECT_EQ(*commandLine, quoted + "  " + kUnservedAddress);
    // The browser may still be ending, holding its file.
    test::WaitUntil([&] { return DeleteFileW(browser.c_str()) != FALSE; }, "the browser is gone");
    // Runs only after the file is deleted, since a folder that still holds a file cannot be
    // removed.
    RemoveDirectoryW(folder.c_str());
}

TEST_F(OpenAddressTest, RunsRegisteredCommandsLongerThanAPath) {
    // 520 characters, twice MAX_PATH, so a command held in a buffer of one path's size would be
    // cut short.
    const std::string arguments(2 * MAX_PATH, 'x');
    RegisterBrowser("{recorder} -" + arguments);

    EXPECT_GT(OpenAddress(kUnservedAddress, SW_SHOW), 32);

    const auto commandLine = recorded.Wait();
    ASSERT_TRUE(commandLine.has_value());
    // With no placeholder, one blank and the address are appended after the long argument.
    EXPECT_EQ(*commandLine, WithRecorder("{recorder} -" + arguments + " ") + kUnservedAddress);
}

TEST_F(OpenAddressTest, ReturnsTheShellsResultWhenNoUsableBrowserIsRegistered) {
    using Classes = test::ScratchClassesRoot;
    struct Registration {
        const char* what;
        void (*apply)(Classes&);
    };
    const Registration registrations[] = {
        {"nothing", [](Classes&) {}},
        {".htm without a default value", [](Classes& c) { c.CreateKey(".htm"); }},
        {".htm with an empty default value", [](Classes& c) { c.SetDefault(".htm", ""); }},
        {".htm with a number as its default value",
         [](Classes& c) {
             // A DWORD, not text, so the default value cannot be read as a class name.
             static const DWORD number = 1;
             c.SetDefaultRaw(".htm", REG_DWORD, &number, sizeof number);
         }},
        {"a class without an open command", [](Classes& c) { c.SetDefault(".htm", kPageClass); }},
        {"an open command key without a default value",
         [](Classes& c) {
             c.SetDefault(".htm", kPageClass);
             c.CreateKey(kOpenCommandKey);
         }},
        {"an empty open command",
         [](Classes& c) {
             c.SetDefault(".htm", kPageClass);
             c.SetDefault(kOpenCommandKey, "");
         }},
    };
    for (const auto& registration : registrations) {
        SCOPED_TRACE(registration.what);
        // Empties the root between cases so that no registration carries over into the next case.
        classes.Clear();
        registration.apply(classes);
        // Each broken link in the chain gives back the shell's own failure code as recorded in
        // SetUp.
        EXPECT_EQ(OpenAddress(kUnservedAddress, SW_SHOW), shellResult);
    }
}

TEST_F(OpenAddressTest, ReportsTheShellsResultWhenNothingIsRegistered) {
    const int result = OpenAddress(kUnservedAddress, SW_SHOW);
    // SE_ERR_NOASSOC is 31, so this expects the same text that the error tests give for code 31.
    EXPECT_EQ(result, SE_ERR_NOASSOC);

    // Made before ReportOpenError, because the box is shown and answered within that call.
    test::MessageBoxAnswerer answerer;
    ReportOpenError(result);
    const auto& box = answerer.Result();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text,
              "Unable to open hyperlink:\n\n"
              "There is no application associated\nwith the given filename extension.");
}

// Some shell extensions need the calling thread in a single-threaded apartment, which the
// program no longer enters at start-up.
TEST_F(OpenAddressTest, CallsTheShellFromASingleThreadedApartment) {
    // A new thread starts outside COM, so the apartment seen can come only from OpenAddress, and
    // the test thread stays untouched.
    test::OnFreshThread([] {
        OpenAddress(kUnservedAddress, SW_SHOW);
        EXPECT_EQ(test::CurrentApartment(), APTTYPE_STA);
        // Undoes the apartment before the thread ends.
        LeaveShellApartment();
    });
}

TEST_F(OpenAddressTest, RunsNothingWhenTheCommandLineWouldBeTooLong) {
    RegisterBrowser("{recorder} \"%1\"");
    // The recorder's quoted path plus the two blanks that the quoted placeholder leaves.
    const std::size_t fixedPart = WithRecorder("{recorder}  ").size();

    // The longest address that fits starts the browser; one character more starts nothing.
    const std::string longest(kMaxCommandLineSize - 1 - fixedPart, 'a');
    const test::StartedProcesses fitting;
    // An empty result becomes 0 and fails the check, just as a shell error would.
    EXPECT_GT(OpenWithRegisteredBrowser(longest, SW_SHOW).value_or(0), 32);
    EXPECT_EQ(fitting.Count(), 1);
    const auto commandLine = recorded.Wait();
    ASSERT_TRUE(commandLine.has_value());
    EXPECT_EQ(commandLine->size(), kMaxCommandLineSize - 1);

    const test::StartedProcesses tooLong;
    // One more character gives kOpenErrorCommandTooLong, and the count below shows that no process
    // was started.
    EXPECT_EQ(OpenWithRegisteredBrowser(longest + "a", SW_SHOW), kOpenErrorCommandTooLong);
    EXPECT_EQ(tooLong.Count(), 0);
}

}  // namespace
}  // namespace zendral
