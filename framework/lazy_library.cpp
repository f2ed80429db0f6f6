#include "framework/lazy_library.h"

#include <cwchar>

namespace zendral {
namespace {

// Loads `fileName` from the system folder and pins it there for the rest of the process; null
// when it cannot be loaded. Called once, with no exception to throw: only a fixed buffer is used.
HMODULE LoadFromSystemFolder(const wchar_t* fileName) {
    // A full path rather than LOAD_LIBRARY_SEARCH_SYSTEM32, which Windows 7 knows only with an
    // update installed.
    wchar_t path[MAX_PATH];
    const UINT folder = GetSystemDirectoryW(path, MAX_PATH);
    const std::size_t nameLength = std::wcslen(fileName);
    if (folder == 0 || folder + 1 + nameLength >= MAX_PATH) return nullptr;
    path[folder] = L'\\';
    std::wmemcpy(path + folder + 1, fileName, nameLength + 1);
    // What it loads in turn is looked for in its own folder first, too.
    const HMODULE loaded = sys::LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    HMODULE pinned = nullptr;
    if (loaded) {
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                           reinterpret_cast<LPCWSTR>(loaded), &pinned);
    }
    return loaded;
}

}  // namespace

FARPROC LazyLibrary::Export(const char* function) {
    InitOnceExecuteOnce(
        &loadOnce,
        [](PINIT_ONCE, PVOID library, PVOID*) -> BOOL {
            auto& self = *static_cast<LazyLibrary*>(library);
            self.module.Reset(LoadFromSystemFolder(self.name));
            return TRUE;
        },
        this, nullptr);
    return module ? GetProcAddress(module.Get(), function) : nullptr;
}

}  // namespace zendral
