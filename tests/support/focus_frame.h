// Reading a hyperlink label's pixels as the screen shows them: its dotted focus frame, and where
// its text and underline are drawn. Call these on the label's thread, but ReadFocusFrame, which a
// driver calls.
#pragma once

#include <algorithm>
#include <vector>

#include "framework/gdi.h"
#include "tests/support/gui_driver.h"

namespace zendral::test {

// Whether the label shows its focus frame: every other pixel of its edge in `colour`, which no
// text fills.
inline bool ShowsFocusFrame(HWND label, COLORREF colour) {
    UpdateWindow(GetParent(label));
    RECT client{};
    GetClientRect(label, &client);
    const ClientDC dc(label);
    bool framed = client.right > 0 && client.bottom > 0;
    for (LONG x = 0; x < client.right; x += 2) {
        framed = framed && GetPixel(dc.Get(), x, 0) == colour &&
                 GetPixel(dc.Get(), x, client.bottom - 1) == colour;
    }
    for (LONG y = 0; y < client.bottom; y += 2) {
        framed = framed && GetPixel(dc.Get(), 0, y) == colour &&
                 GetPixel(dc.Get(), client.right - 1, y) == colour;
    }
    return framed;
}

// The pixels of `rect` of the label's client area, row by row.
inline std::vector<COLORREF> PixelsOf(HWND label, const RECT& rect) {
    UpdateWindow(GetParent(label));
    const ClientDC dc(label);
    std::vector<COLORREF> pixels;
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        for (LONG x = rect.left; x < rect.right; ++x) pixels.push_back(GetPixel(dc.Get(), x, y));
    }
    return pixels;
}

// The smallest rectangle of the label's client area that holds every pixel not of `background`:
// its text and underline while it shows no frame. Empty when there is none.
inline RECT InkOf(HWND label, COLORREF background) {
    UpdateWindow(GetParent(label));
    RECT client{};
    GetClientRect(label, &client);
    const ClientDC dc(label);
    RECT ink{client.right, client.bottom, 0, 0};
    for (LONG y = 0; y < client.bottom; ++y) {
        for (LONG x = 0; x < client.right; ++x) {
            if (GetPixel(dc.Get(), x, y) == background) continue;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    }
    return ink.left < ink.right ? ink : RECT{};
}

// What giving `label` the focus does to its pixels, read by a driver: the focus is first moved
// to `other`, a control of the same dialog.
struct FocusFrameReading {
    RECT client{};
    RECT ink{};                    // its text and underline, without the frame (InkOf)
    bool framed = false;           // the frame in `frameColour`, with the focus (ShowsFocusFrame)
    bool insideUnchanged = false;  // no pixel inside the frame changed with the focus
};

inline FocusFrameReading ReadFocusFrame(GuiThread& gui, HWND label, HWND other,
                                        COLORREF frameColour, COLORREF background) {
    FocusFrameReading reading;
    GetClientRect(label, &reading.client);
    const RECT inside{1, 1, reading.client.right - 1, reading.client.bottom - 1};
    FocusControl(other);
    WaitUntil([&] { return FocusWindow(gui.Id()) == other; }, "the other control has the focus");
    std::vector<COLORREF> before;
    gui.Invoke([&] {
        reading.ink = InkOf(label, background);
        before = PixelsOf(label, inside);
    });
    FocusControl(label);
    WaitUntil([&] { return FocusWindow(gui.Id()) == label; }, "the label has the focus");
    gui.Invoke([&] {
        reading.framed = ShowsFocusFrame(label, frameColour);
        reading.insideUnchanged = PixelsOf(label, inside) == before;
    });
    return reading;
}

// The frame stands on the label's edge and one pixel clear of every pixel of the text.
inline testing::AssertionResult FrameRunsRoundTheText(const FocusFrameReading& reading) {
    const RECT& ink = reading.ink;
    const RECT& client = reading.client;
    if (ink.left >= ink.right) return testing::AssertionFailure() << "no text drawn";
    if (ink.left < 2 || ink.top < 2 || ink.right > client.right - 2 ||
        ink.bottom > client.bottom - 2) {
        return testing::AssertionFailure()
               << "text drawn over (" << ink.left << ", " << ink.top << ")-(" << ink.right << ", "
               << ink.bottom << ") of a label of " << client.right << " x " << client.bottom
               << ": it touches the frame or the pixel beside it";
    }
    if (!reading.framed) return testing::AssertionFailure() << "no focus frame on the edge";
    if (!reading.insideUnchanged)
        return testing::AssertionFailure() << "the frame changed pixels inside it";
    return testing::AssertionSuccess();
}

}  // namespace zendral::test
