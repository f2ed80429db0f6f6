// What the tests ask of a thread's COM apartment.
#pragma once

#include <objbase.h>

#include <thread>

namespace zendral::test {

// CoGetApartmentType's answer for a thread that COM does not know.
inline constexpr int kNoApartment = -1;

// The calling thread's apartment: APTTYPE_STA, APTTYPE_MTA, APTTYPE_NA or kNoApartment. The
// process's first single-threaded apartment (APTTYPE_MAINSTA) counts as APTTYPE_STA.
inline int CurrentApartment() {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    if (CoGetApartmentType(&type, &qualifier) != S_OK) return kNoApartment;
    return type == APTTYPE_MAINSTA ? APTTYPE_STA : type;
}

// Runs `work` on a new thread and waits for it: a thread that no earlier test has put into an
// apartment.
template <class Work>
void OnFreshThread(Work work) {
    std::thread(work).join();
}

}  // namespace zendral::test
