// The one pair of conversions between the program's UTF-8 and the system's UTF-16.
#include "framework/text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zendral {
namespace {

struct Both {
    const char* what;
    std::string_view utf8;
    std::wstring_view utf16;
};

// Text of every length of UTF-8 sequence, both ways, character for character.
TEST(Text, WidensAndNarrowsEveryCharacterExactly) {
    const Both kTexts[] = {
        {"empty", "", L""},
        {"ASCII", "25,000", L"25,000"},
        {"two bytes", "Zo\xC3\xAB", L"Zo\u00EB"},
        {"three bytes",
         "\xE2\x82\xAC"
         "5",
         L"\u20AC5"},
        {"CJK", "\xE8\xA8\x88\xE7\xAE\x97", L"\u8A08\u7B97"},
        {"full-width digits", "\xEF\xBC\x92\xEF\xBC\x95", L"\uFF12\uFF15"},
        {"four bytes, a surrogate pair", "\xF0\x9F\x98\x80!", L"\xD83D\xDE00!"},
        {"a zero inside", std::string_view("a\0b", 3), std::wstring_view(L"a\0b", 3)},
    };
    for (const Both& text : kTexts) {
        SCOPED_TRACE(text.what);
        EXPECT_EQ(Widen(text.utf8), text.utf16);
        EXPECT_EQ(Narrow(text.utf16), text.utf8);
    }
}

// What is not well-formed becomes U+FFFD, and nothing after it is lost: a quote cut in the
// middle of a character still shows the rest, the same on the screen and to a screen reader.
TEST(Text, PutsTheReplacementCharacterForWhatIsMalformedAndKeepsTheRest) {
    EXPECT_EQ(Widen("\xFF"
                    "5"),
              L"\uFFFD5");
    EXPECT_EQ(Widen("Zo\xC3"), L"Zo\uFFFD");
    EXPECT_EQ(Widen("\xE8\xA8..."), L"\uFFFD...");
    EXPECT_EQ(Narrow(L"a\xD800z"), "a\xEF\xBF\xBDz");
    EXPECT_EQ(Narrow(L"\xDE00"), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace zendral
