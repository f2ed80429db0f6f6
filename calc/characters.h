// The characters that reading a figure treats alike wherever it reads: the C locale's blanks
// and the digits 0 to 9, whatever the process locale says.
#pragma once

namespace zendral {

// A blank, tab, line feed, vertical tab, form feed or carriage return.
constexpr bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace zendral
