/*
 * Checks the hyperlink error texts: OpenErrorText maps each code to a common prefix and an
 * explanation, and ReportOpenError shows that text in a message box. The box is read and answered
 * by MessageBoxAnswerer, which must be made before the call that shows it.
 */
#include "controls/open_error.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "framework/module.h"
#include "tests/support/gui_driver.h"
#include "tests/support/message_box.h"

namespace zendral {
namespace {

constexpr const char* kPrefix = "Unable to open hyperlink:\n\n";

struct ErrorCase {
    int code;
    const char* explanation;
};

// Codes 0 to 32 follow ShellExecute's error codes; any code outside the table is printed in signed
// decimal, and INT_MIN checks that the most negative value is printed in full.
TEST(OpenErrorText, ExplainsEveryCodeAfterTheCommonPrefix) {
    const ErrorCase cases[] = {
        {0, "The operating system is out\nof memory or resources."},
        {2, "The specified file was not found."},
        {3, "The specified path was not found."},
        {5, "The operating system denied\naccess to the specified file."},
        {8, "There was not enough memory to complete the operation."},
        {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
        {26, "A sharing violation occurred. "},
        {27, "The filename association is\nincomplete or invalid."},
        {28, "The DDE transaction could not\nbe completed because the request timed out."},
        {29, "The DDE transaction failed."},
        {30,
         "The DDE transaction could not\nbe completed because other DDE transactions\nwere "
         "being processed."},
        {31, "There is no application associated\nwith the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
        {kOpenErrorCommandTooLong,
         "The address is too long to be passed\nto the registered web browser."},
        // Codes without an explanation of their own, in signed decimal.
        {1, "Unknown Error (1) occurred."},
        {4, "Unknown Error (4) occurred."},
        {33, "Unknown Error (33) occurred."},
        {-7, "Unknown Error (-7) occurred."},
        {INT_MIN, "Unknown Error (-2147483648) occurred."},
    };
    for (const auto& c : cases) {
        // Streaming the code names the failing case.
        EXPECT_EQ(OpenErrorText(c.code), std::string(kPrefix) + c.explanation) << c.code;
    }
}

TEST(ReportOpenError, ShowsTheTextInABoxCaptionedWithTheProgramsName) {
    // Made before ReportOpenError, since the box blocks that call until it is answered.
    test::MessageBoxAnswerer answerer;
    ReportOpenError(31);
    const auto& box = answerer.Result();
    ASSERT_TRUE(box.has_value()) << "no message box appeared";
    EXPECT_EQ(box->caption, ModuleBaseName());
    EXPECT_EQ(box->text,
              "Unable to open hyperlink:\n\n"
              "There is no application associated\nwith the given filename extension.");
    // System icons loaded with a null module are shared handles, so comparing handles identifies
    // the exclamation icon.
    EXPECT_EQ(box->icon, LoadIconA(nullptr, IDI_EXCLAMATION));
    EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
}

}  // namespace
}  // namespace zendral
