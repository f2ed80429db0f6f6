// System libraries that only some runs need, loaded when first called rather than by the import
// table: every library the import table names is loaded before the first window shows, and the
// screen reader's, the shell's and the registry's cost a start-up that most runs never repays.
#pragma once

#include <atomic>
#include <optional>
#include <type_traits>

#include "framework/system_calls.h"
#include "framework/unique_handle.h"

namespace zendral {

// A library of the system folder, loaded by the first call that needs one of its functions.
//
// Contract:
// - Only the system folder is searched: a file of the same name beside the executable or in the
//   current folder is never loaded in its place.
// - It is loaded at most once, whichever thread asks first; a library that cannot be loaded is
//   not tried again, and every function of it is then unavailable.
// - Once loaded it stays until the process ends, as one of the import table does: threads that
//   the shell starts, and objects that a screen reader still holds, may run its code after its
//   owner is gone. Its owner's reference is given back all the same.
// - Constant-initialised, so that a library of namespace scope can be called from any other
//   object's initialisation.
class LazyLibrary {
public:
    // `fileName`, such as L"shell32.dll", names a file of the system folder; it must outlive the
    // object.
    constexpr explicit LazyLibrary(const wchar_t* fileName) : name(fileName) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    const wchar_t* FileName() const { return name; }

    // The address of the export `function`, loading the library first if no call has yet;
    // null when the library cannot be loaded or has no such export.
    FARPROC Export(const char* function);

private:
    const wchar_t* name;
    INIT_ONCE loadOnce = INIT_ONCE_STATIC_INIT;
    UniqueModule module;
};

// A function of a LazyLibrary, called as the function itself is, with the same parameters and
// result: `Function` is its type, written as decltype of the system's declaration, so that the
// header's prototype is the one called (decltype(::ShellExecuteW)).
//
// Contract:
// - The export is looked up by `name` on the first call and kept once found. Its name is the
//   wide ("W") form wherever the system has two (tests/app/imports_test.cpp checks the names the
//   program holds).
// - When the library or the export cannot be found, a call does not reach it and answers
//   `unavailable`, a failure as the function itself reports one (an error code, a null pointer, a
//   failed HRESULT), so that its caller takes the path it takes for any other failure of the
//   call. A call of a function without a result then does nothing.
// - Every call goes through operator(). A function that is a row of the table of fallible calls
//   (system_calls.h), given as `row`, answers `unavailable` to a call that a test makes fail, as
//   if its library could not be reached.
template <class Function>
class LazyFunction;

template <class Result, class... Parameters>
class LazyFunction<Result(Parameters...)> {
public:
    // The failure answer's type; a function without a result has none.
    using Unavailable = std::conditional_t<std::is_void_v<Result>, std::nullptr_t, Result>;

    constexpr LazyFunction(
        LazyLibrary& library, const char* exportName, Unavailable failure,
        std::optional<SystemCall> tableRow = std::nullopt) requires(!std::is_void_v<Result>)
        : from(library), name(exportName), unavailable(failure), row(tableRow) {}
    constexpr LazyFunction(LazyLibrary& library,
                           const char* exportName) requires std::is_void_v<Result>
        : from(library), name(exportName), unavailable(nullptr) {}
    LazyFunction(const LazyFunction&) = delete;
    LazyFunction& operator=(const LazyFunction&) = delete;

    Result operator()(Parameters... arguments) {
        const Pointer function = row && FailsNow(*row) ? nullptr : Resolve();
        if constexpr (std::is_void_v<Result>) {
            if (function) function(arguments...);
        } else {
            return function ? function(arguments...) : unavailable;
        }
    }

    // Whether a call reaches the function.
    bool Available() { return Resolve() != nullptr; }

private:
    using Pointer = Result (*)(Parameters...);

    Pointer Resolve() {
        Pointer function = resolved.load(std::memory_order_acquire);
        if (function) return function;
        // From the export's untyped address to the prototype the caller declared.
        function = reinterpret_cast<Pointer>(reinterpret_cast<void (*)()>(from.Export(name)));
        resolved.store(function, std::memory_order_release);
        return function;
    }

    LazyLibrary& from;
    const char* name;
    Unavailable unavailable;
    std::optional<SystemCall> row;
    std::atomic<Pointer> resolved = nullptr;
};

}  // namespace zendral
