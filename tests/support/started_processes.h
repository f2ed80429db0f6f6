// Tells whether code under test started a program: a check that cannot pass merely because a
// started program had not yet got round to leaving a trace.
#pragma once

#include "framework/win32.h"

namespace zendral::test {

// Counts the processes started by this process (and by the processes it starts) after the
// object was made. The test process joins a job object the first time; every process created
// from then on joins it as it is made, and the job counts them, so the count is exact as soon
// as the call that would have started a program has returned.
class StartedProcesses {
public:
    StartedProcesses();

    // Processes started since construction; -1 if the system cannot count them.
    long Count() const;

private:
    long before;
};

}  // namespace zendral::test
