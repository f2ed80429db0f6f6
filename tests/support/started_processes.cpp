#include "tests/support/started_processes.h"

#include "framework/unique_handle.h"

namespace zendral::test {
namespace {

// The job that the test process belongs to, made on first use; lives as long as the process.
HANDLE Job() {
    static const UniqueKernelHandle job = [] {
        UniqueKernelHandle made(CreateJobObjectA(nullptr, nullptr));
        if (made && !AssignProcessToJobObject(made.Get(), GetCurrentProcess())) made.Reset();
        return made;
    }();
    return job.Get();
}

long TotalProcesses() {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
    if (!Job() || !QueryInformationJobObject(Job(), JobObjectBasicAccountingInformation,
                                             &accounting, sizeof accounting, nullptr))
        return -1;
    return static_cast<long>(accounting.TotalProcesses);
}

}  // namespace

StartedProcesses::StartedProcesses() : before(TotalProcesses()) {}

long StartedProcesses::Count() const {
    const long now = TotalProcesses();
    return now < 0 || before < 0 ? -1 : now - before;
}

}  // namespace zendral::test
