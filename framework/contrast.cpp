/*
 * Computes WCAG 2 contrast from sRGB colours and chooses a readable text colour by trying the
 * wanted colour, then the fallback, then black or white.
 */
#include "framework/contrast.h"

#include <algorithm>
#include <cmath>

namespace zendral {
namespace {

// A channel of an sRGB colour, 0 to 255, as light: linear, 0 to 1.
double LinearChannel(BYTE channel) {
    const double c = channel / 255.0;
    // The sRGB curve is linear below 0.03928: channel 0 gives 0, 255 gives 1.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(COLORREF colour) {
    return 0.2126 * LinearChannel(GetRValue(colour)) + 0.7152 * LinearChannel(GetGValue(colour)) +
           0.0722 * LinearChannel(GetBValue(colour));
}

}  // namespace

double ContrastRatio(COLORREF a, COLORREF b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The 0.05 keeps black finite: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

COLORREF ReadableTextColour(COLORREF wanted, COLORREF fallback, COLORREF background) {
    if (ContrastRatio(wanted, background) >= kReadableContrast) return wanted;
    if (ContrastRatio(fallback, background) >= kReadableContrast) return fallback;
    constexpr COLORREF kBlack = RGB(0, 0, 0);
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    // A tie between black and white goes to black.
    return ContrastRatio(kBlack, background) >= ContrastRatio(kWhite, background) ? kBlack : kWhite;
}

COLORREF SystemColour(int index) {
    return GetSysColor(index);
}

}  // namespace zendral
