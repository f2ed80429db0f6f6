// The program as built talks to the system's window, shell and registry interfaces through their
// wide ("W") forms only: an 8-bit ("A") function among its imports would take or give text in the
// system's code page, and lose whatever that code page cannot hold. Read from the import table of
// the built program, so that a call by a generic name (which means the 8-bit form unless UNICODE
// is defined) is caught as well as one by an 8-bit name; and from the names it holds of the
// functions that it finds itself once a run needs them, whose libraries stay out of the import
// table so that a start does not load them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/text.h"
#include "framework/unique_handle.h"
#include "framework/win32.h"

namespace zendral {
namespace {

struct Import {
    std::string module;  // lower case
    std::string function;
};

// The bytes of `path`.
std::string FileBytes(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

template <class T>
std::optional<T> At(const std::string& bytes, std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return std::nullopt;
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The functions that a 64-bit PE file imports by name; nothing when it is not one.
std::optional<std::vector<Import>> ImportsOf(const std::string& bytes) {
    const auto dos = At<IMAGE_DOS_HEADER>(bytes, 0);
    if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return std::nullopt;
    const auto headersAt = static_cast<std::size_t>(dos->e_lfanew);
    const auto nt = At<IMAGE_NT_HEADERS64>(bytes, headersAt);
    if (!nt || nt->Signature != IMAGE_NT_SIGNATURE ||
        nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        return std::nullopt;
    const std::size_t sectionsAt = headersAt + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                                   nt->FileHeader.SizeOfOptionalHeader;
    const auto fileOffset = [&](DWORD rva) -> std::optional<std::size_t> {
        for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
            const auto section =
                At<IMAGE_SECTION_HEADER>(bytes, sectionsAt + i * sizeof(IMAGE_SECTION_HEADER));
            if (!section) return std::nullopt;
            if (rva >= section->VirtualAddress &&
                rva - section->VirtualAddress < section->SizeOfRawData)
                return std::size_t{section->PointerToRawData} + (rva - section->VirtualAddress);
        }
        return std::nullopt;
    };
    const auto text = [&](DWORD rva) {
        const auto offset = fileOffset(rva);
        if (!offset || *offset >= bytes.size()) return std::string();
        return std::string(bytes.c_str() + *offset,
                           strnlen(bytes.c_str() + *offset, bytes.size() - *offset));
    };

    std::vector<Import> imports;
    const DWORD table =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    auto descriptorAt = fileOffset(table);
    if (!descriptorAt) return std::nullopt;
    for (;; *descriptorAt += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto descriptor = At<IMAGE_IMPORT_DESCRIPTOR>(bytes, *descriptorAt);
        if (!descriptor) return std::nullopt;
        if (descriptor->Name == 0) break;
        std::string module = text(descriptor->Name);
        for (char& c : module) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const DWORD thunks = descriptor->OriginalFirstThunk ? descriptor->OriginalFirstThunk
                                                            : descriptor->FirstThunk;
        auto thunkAt = fileOffset(thunks);
        if (!thunkAt) return std::nullopt;
        for (;; *thunkAt += sizeof(ULONGLONG)) {
            const auto thunk = At<ULONGLONG>(bytes, *thunkAt);
            if (!thunk) return std::nullopt;
            if (*thunk == 0) break;
            if (*thunk & IMAGE_ORDINAL_FLAG64) continue;
            // After the hint, a WORD.
            imports.push_back({module, text(static_cast<DWORD>(*thunk) + sizeof(WORD))});
        }
    }
    return imports;
}

// The libraries of windows, drawing, the shell, the registry and accessibility, which the
// program alone calls (the C runtime calls kernel32 only).
constexpr const char* kTextModules[] = {"user32.dll",  "comctl32.dll", "gdi32.dll",
                                        "shell32.dll", "advapi32.dll", "oleacc.dll"};

bool IsTextModule(const std::string& module) {
    return std::find(std::begin(kTextModules), std::end(kTextModules), module) !=
           std::end(kTextModules);
}

// Libraries that a bare dialog with the program's templates does not import, and that only some
// runs need: a screen reader (accessibility, COM and its automation), a link (the shell) and the
// browser looked up when the shell cannot open it (the registry). Each of them in the import table
// would be loaded, with what it loads, before the first window shows.
constexpr const char* kLoadedOnFirstUse[] = {"oleacc.dll", "ole32.dll", "oleaut32.dll",
                                             "shell32.dll", "advapi32.dll"};

// The names in `bytes` that could be a function's: each run of letters, digits and underscores
// ended by a zero, as a name passed to GetProcAddress is, and every tail of it at least four
// long, since the name may follow other data that ends in such a character (an interface id).
std::set<std::string> NamesIn(const std::string& bytes) {
    const auto isNameCharacter = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    };
    std::set<std::string> names;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (isNameCharacter(bytes[i])) continue;
        if (bytes[i] == '\0') {
            for (std::size_t tail = start; tail + 4 <= i; ++tail)
                names.insert(bytes.substr(tail, i - tail));
        }
        start = i + 1;
    }
    return names;
}

TEST(Imports, TheProgramCallsOnlyTheWideFormsOfTheWindowShellAndRegistryInterfaces) {
    const auto imports = ImportsOf(FileBytes(ZENDRAL_PROGRAM));
    ASSERT_TRUE(imports.has_value()) << "cannot read the imports of " << ZENDRAL_PROGRAM;
    int wide = 0;
    for (const Import& import : *imports) {
        if (!IsTextModule(import.module)) continue;
        EXPECT_FALSE(import.function.ends_with('A'))
            << import.module << " " << import.function << " takes 8-bit text";
        if (import.function.ends_with('W')) ++wide;
    }
    // The table was read: the program shows windows.
    EXPECT_GT(wide, 0);
}

TEST(Imports, TheLibrariesThatOnlySomeRunsNeedStayOutOfTheImportTable) {
    const auto imports = ImportsOf(FileBytes(ZENDRAL_PROGRAM));
    ASSERT_TRUE(imports.has_value()) << "cannot read the imports of " << ZENDRAL_PROGRAM;
    ASSERT_FALSE(imports->empty());
    for (const Import& import : *imports) {
        EXPECT_EQ(
            std::find(std::begin(kLoadedOnFirstUse), std::end(kLoadedOnFirstUse), import.module),
            std::end(kLoadedOnFirstUse))
            << import.module << " " << import.function << " loads its library at start";
    }
}

// A name the program holds that one of these libraries exports is a function that the program
// finds by name; among the text libraries, it must be the wide form too.
TEST(Imports, TheFunctionsThatTheProgramFindsByNameAreTheWideForms) {
    const std::set<std::string> names = NamesIn(FileBytes(ZENDRAL_PROGRAM));
    int wide = 0;
    for (const char* library : kLoadedOnFirstUse) {
        const UniqueModule module(LoadLibraryW(Widen(library).c_str()));
        ASSERT_TRUE(module) << library;
        for (const std::string& name : names) {
            if (!GetProcAddress(module.Get(), name.c_str())) continue;
            if (!IsTextModule(library)) continue;
            EXPECT_FALSE(name.ends_with('A')) << library << " " << name << " takes 8-bit text";
            if (name.ends_with('W')) ++wide;
        }
    }
    // The names were read: the program opens a link through the shell.
    EXPECT_GT(wide, 0);
}

}  // namespace
}  // namespace zendral
