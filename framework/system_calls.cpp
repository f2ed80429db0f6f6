#include "framework/system_calls.h"

namespace zendral {
namespace {

// Set before the seam is armed and read only on the armed thread, which alone counts.
struct Plan {
    DWORD thread = 0;
    SystemCall failing{};
    long nth = 0;
    std::array<long, kSystemCallNames.size()> counted{};
};
Plan plan;

}  // namespace

bool detail::CountCall(SystemCall call) {
    if (GetCurrentThreadId() != plan.thread) return false;
    const long count = ++plan.counted[static_cast<std::size_t>(call)];
    return call == plan.failing && count == plan.nth;
}

void ArmSystemCallFaults(SystemCall failing, long nth) {
    plan = Plan{GetCurrentThreadId(), failing, nth, {}};
    detail::faultsArmed.store(true, std::memory_order_release);
}

long SystemCallsCounted(SystemCall call) {
    return plan.counted[static_cast<std::size_t>(call)];
}

}  // namespace zendral
