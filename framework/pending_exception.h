// Keeps C++ exceptions out of the system's code. Every window procedure of the framework runs
// its handlers through GuardHandler: an exception is caught at the boundary and parked for the
// thread; the modal loop that dispatched the message ends its dialog and rethrows it once the
// window is gone, so the exception surfaces at DoModal (or CWinApp::Run), never inside user32.
#pragma once

#include <exception>
#include <utility>

namespace zendral {

void ParkException(std::exception_ptr error) noexcept;
bool HasParkedException() noexcept;
// Rethrows the parked exception, if any, and clears it.
void RethrowParkedException();

// Runs `handler`; on an exception parks it and returns `fallback`.
template <class Result, class Handler>
Result GuardHandler(Handler&& handler, Result fallback) noexcept {
    try {
        return std::forward<Handler>(handler)();
    } catch (...) {
        ParkException(std::current_exception());
        return fallback;
    }
}

}  // namespace zendral
