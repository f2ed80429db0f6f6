#include "framework/pending_exception.h"

namespace zendral {
namespace {
thread_local std::exception_ptr parked;
}  // namespace

void ParkException(std::exception_ptr error) noexcept {
    // The first failure is the one worth reporting; later ones are its consequences.
    if (!parked) parked = std::move(error);
}

bool HasParkedException() noexcept {
    return static_cast<bool>(parked);
}

void RethrowParkedException() {
    if (!parked) return;
    std::exception_ptr error = std::exchange(parked, nullptr);
    std::rethrow_exception(error);
}

}  // namespace zendral
