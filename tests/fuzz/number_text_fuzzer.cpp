// libFuzzer target of the number text functions (calc/number_text.h). Every input is read in
// three ways at once, so each mutation exercises all four functions:
//   - the whole input as field text, for ParseNumber and TextToInt;
//   - its first 8 bytes (little-endian, zero-padded) as a double's bits and the next 2 as a
//     signed count of decimals (2 when absent), for FormatNumber;
//   - its first 4 bytes as an int32, for IntToText.
// Any broken property aborts with a message, which libFuzzer reports as a crash.

#include "calc/number_text.h"
#include "tests/calc/number_text_reference.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace zendral {
namespace {

using reference::Describe;
using reference::NumberLexeme;
using reference::ReferenceFormat;
using reference::ReferenceParse;
using reference::SameBits;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "number text property broken: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c >= ' ' && c <= '~' && c != '"' && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            out += escaped;
        }
    }
    return out + "\"";
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The written number form: [-] integer digits (no superfluous leading zero) "." and exactly
// `decimals` digits; the sign only for a negative value.
bool HasNumberForm(std::string_view text, bool negative, int decimals) {
    if (negative) {
        if (text.empty() || text.front() != '-') return false;
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || point == 0) return false;
    const std::string_view integer = text.substr(0, point);
    const std::string_view fraction = text.substr(point + 1);
    if (!std::all_of(integer.begin(), integer.end(), IsDigit)) return false;
    if (integer.size() > 1 && integer.front() == '0') return false;
    return static_cast<int>(fraction.size()) == decimals &&
           std::all_of(fraction.begin(), fraction.end(), IsDigit);
}

void CheckParse(std::string_view text) {
    const double parsed = ParseNumber(text);
    if (std::isnan(parsed)) Fail("ParseNumber(" + Quoted(text) + ") is NaN");
    const double expected = ReferenceParse(text);
    if (!SameBits(parsed, expected)) {
        Fail("ParseNumber(" + Quoted(text) + ") = " + Describe(parsed) + ", the number " +
             Quoted(NumberLexeme(text)) + " is " + Describe(expected));
    }
}

// The 32-bit reading of the digits at the start of the text, saturated at the limit of its sign.
std::int32_t ReferenceTextToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    while (i < text.size() && text[i] == '0') ++i;
    const std::size_t first = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    const std::string_view digits = text.substr(first, i - first);
    // Ten digits can still be in range; eleven never are.
    long long magnitude = 0;
    if (digits.size() > 10) {
        magnitude = std::numeric_limits<long long>::max();
    } else {
        for (const char c : digits) magnitude = magnitude * 10 + (c - '0');
    }
    constexpr long long kMax = std::numeric_limits<std::int32_t>::max();
    constexpr long long kMin = std::numeric_limits<std::int32_t>::min();
    if (negative) return static_cast<std::int32_t>(magnitude > -kMin ? kMin : -magnitude);
    return static_cast<std::int32_t>(std::min(magnitude, kMax));
}

void CheckTextToInt(std::string_view text) {
    const std::int32_t value = TextToInt(text);
    const std::int32_t expected = ReferenceTextToInt(text);
    if (value != expected) {
        Fail("TextToInt(" + Quoted(text) + ") = " + std::to_string(value) + ", expected " +
             std::to_string(expected));
    }
}

void CheckIntText(std::int32_t value) {
    const std::string text = IntToText(value);
    const std::string expected = value == 0 ? "" : std::to_string(value);
    if (text != expected) {
        Fail("IntToText(" + std::to_string(value) + ") = " + Quoted(text));
    }
    if (TextToInt(text) != value) {
        Fail("TextToInt(IntToText(" + std::to_string(value) +
             ")) = " + std::to_string(TextToInt(text)));
    }
}

void CheckFormat(double value, int decimals) {
    const std::string text = FormatNumber(value, decimals);
    const std::string where =
        "FormatNumber(" + Describe(value) + ", " + std::to_string(decimals) + ") = " + Quoted(text);
    if (value == 0 || std::isnan(value)) {
        if (!text.empty()) Fail(where + ", expected empty text");
        return;
    }
    if (std::isinf(value)) {
        if (text != (value < 0 ? "-Overflow" : "Overflow")) Fail(where);
        return;
    }
    const int places = std::clamp(decimals, 1, 340);
    if (!HasNumberForm(text, value < 0, places)) Fail(where + ": not the written number form");
    const std::string expected = ReferenceFormat(value, places);
    if (text != expected) Fail(where + ", expected " + Quoted(expected));

    // The text reads back as the double nearest to it. (Writing that double again need not
    // give the same text: with many places the text can hold more digits than a double does.)
    const double parsed = ParseNumber(text);
    const double nearest = std::strtod(text.c_str(), nullptr);
    if (!SameBits(parsed, nearest)) {
        Fail("ParseNumber(" + Quoted(text) + ") = " + Describe(parsed) + ", nearest is " +
             Describe(nearest));
    }
}

}  // namespace
}  // namespace zendral

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zendral::CheckParse(text);
    zendral::CheckTextToInt(text);

    unsigned char bytes[10] = {};
    if (size != 0) std::memcpy(bytes, data, std::min(size, sizeof bytes));
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
    const int decimals =
        size >= 10 ? static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[8] | bytes[9] << 8))
                   : 2;
    zendral::CheckFormat(std::bit_cast<double>(bits), decimals);

    const std::uint32_t low = static_cast<std::uint32_t>(bytes[0]) | bytes[1] << 8 |
                              bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    zendral::CheckIntText(static_cast<std::int32_t>(low));
    return 0;
}
