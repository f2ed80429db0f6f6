// The program's one encoding and the system's: text inside the program is UTF-8 in std::string
// (calc/, the pages, the controls' state), and the system's wide ("W") interfaces take UTF-16.
// The framework converts at its edge, with these two functions only, so that text in any
// language reaches the program as it was typed and leaves it as the program wrote it, whatever
// the system's 8-bit code page.
#pragma once

#include <string>
#include <string_view>

namespace zendral {

// UTF-8 to UTF-16. Every byte that does not belong to a well-formed UTF-8 sequence becomes
// U+FFFD, and the text after it is kept: "\xFF" "5" -> L"\uFFFD5". Zero characters are kept, so
// the result has as many characters as the text holds (L"" for "").
std::wstring Widen(std::string_view utf8);

// UTF-16 to UTF-8. A surrogate without its partner becomes U+FFFD (EF BF BD); the rest is kept.
std::string Narrow(std::wstring_view utf16);

}  // namespace zendral
