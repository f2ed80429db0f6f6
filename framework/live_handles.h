// How many handles of each kind the program's owners hold at this moment: what a long run
// checks for leaks where the system cannot be asked (Wine's GetGuiResources answers 0).
//
// The owners keep the counts: UniqueHandle and its kinds (unique_handle.h, gdi.h, com_ptr.h)
// count a handle from when they take it until they release or give it up (Detach), and CWnd
// counts a window from Attach to the cut of the tie at WM_NCDESTROY. A count is one relaxed
// atomic add, so the owners stay as cheap as the raw handles they replace; any thread may read.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace zendral {

enum class HandleKind {
    Module,
    RegistryKey,
    KernelObject,
    GdiObject,  // fonts, brushes, bitmaps
    Cursor,
    Icon,
    MemoryDC,
    ComInterface,
    Window,  // tied to a framework object (CDialog, a bound CControl, a tooltip)
    Other,   // any other owner, such as the tests' own kinds
};
inline constexpr std::size_t kHandleKindCount = static_cast<std::size_t>(HandleKind::Other) + 1;

namespace detail {
inline std::array<std::atomic<long>, kHandleKindCount> liveHandles{};
}  // namespace detail

inline void CountOpened(HandleKind kind) {
    detail::liveHandles[static_cast<std::size_t>(kind)].fetch_add(1, std::memory_order_relaxed);
}
inline void CountClosed(HandleKind kind) {
    detail::liveHandles[static_cast<std::size_t>(kind)].fetch_sub(1, std::memory_order_relaxed);
}

// The handles of `kind` held now by the owners of this process.
inline long LiveHandles(HandleKind kind) {
    return detail::liveHandles[static_cast<std::size_t>(kind)].load(std::memory_order_relaxed);
}

// The kind that an owner releasing with `Release` holds (specialised beside each release
// function).
template <auto Release>
inline constexpr HandleKind kHandleKindOf = HandleKind::Other;

}  // namespace zendral
