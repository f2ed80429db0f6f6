// The application manifest of the built program, read back from its resources: the loader
// looks for exactly one, of type RT_MANIFEST and id 1, and silently ignores an element in the
// wrong namespace, so the namespaces are part of what is checked.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "framework/unique_handle.h"

namespace zendral {
namespace {

// One manifest resource as the enumeration finds it: its integer id, or 0 when it is named by a
// string, and each language it is stored in. The test counts both, so a string name or a second
// language fails the check.
struct ManifestResource {
    WORD id = 0;
    std::vector<WORD> languages;
};

// Callback of EnumResourceLanguagesA. The last argument carries the ManifestResource being filled,
// and each language found is appended to it. Returning TRUE keeps the enumeration going, so every
// language is collected.
BOOL CALLBACK AddLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR resource) {
    reinterpret_cast<ManifestResource*>(resource)->languages.push_back(language);
    return TRUE;
}

// Callback of EnumResourceNamesA, called once for each manifest name. It fills a fresh
// ManifestResource, runs a nested enumeration for that name's languages, then appends the result
// to the vector passed in found. Returning TRUE moves on to the next name.
BOOL CALLBACK AddName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR found) {
    ManifestResource resource;
    // An integer name carries its id in the low word, so MAKEINTRESOURCEA(1) gives id 1. A string
    // name is recorded as 0, which fails the id check.
    resource.id = IS_INTRESOURCE(name) ? LOWORD(reinterpret_cast<ULONG_PTR>(name)) : 0;
    EnumResourceLanguagesA(module, type, name, AddLanguage, reinterpret_cast<LONG_PTR>(&resource));
    reinterpret_cast<std::vector<ManifestResource>*>(found)->push_back(resource);
    return TRUE;
}

// The program mapped as data: none of its code runs, and its manifest is not activated.
class ProgramManifest : public testing::Test {
protected:
    // Runs once before each suite's tests, so once for ProgramManifest and again for
    // ManifestDeclares. It fills resources from the manifest type, 24 (RT_MANIFEST), and copies
    // manifest id 1 into manifest. If the program cannot be mapped, the ASSERT returns early and
    // leaves both empty.
    static void SetUpTestSuite() {
        resources.clear();  // read afresh for each repetition of the run
        manifest.clear();
        // This maps the program's resources without running any of its code. UniqueModule unmaps
        // it when this function returns, which is why the bytes are copied out below.
        const UniqueModule program(LoadLibraryExA(
            ZENDRAL_PROGRAM, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
        ASSERT_TRUE(program) << "cannot map " << ZENDRAL_PROGRAM;
        EnumResourceNamesA(program.Get(), MAKEINTRESOURCEA(24), AddName,
                           reinterpret_cast<LONG_PTR>(&resources));
        // FindResourceA takes the name before the type. If there is no id 1, manifest stays empty,
        // and each Declaration check fails while printing that empty text.
        if (HRSRC found = FindResourceA(program.Get(), MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {
            const auto* bytes =
                static_cast<const char*>(LockResource(LoadResource(program.Get(), found)));
            // The resource is not null-terminated, so SizeofResource bounds the copy. The copy
            // outlives the mapping, which the LockResource pointer does not.
            manifest.assign(bytes, SizeofResource(program.Get(), found));
        }
    }

    // Has does a case-insensitive search anywhere in the text. The patterns spell out each xmlns
    // attribute, so an element in another namespace does not match. They use [\s\S]* because in
    // std::regex's default grammar "." does not cross line breaks.
    static bool Has(const char* pattern) {
        return std::regex_search(manifest, std::regex(pattern, std::regex::icase));
    }

    // These are shared by both suites. Without the clearing at the start of setup, a second fill
    // would append to resources and the count of one would fail.
    static inline std::vector<ManifestResource> resources;
    static inline std::string manifest;
};

TEST_F(ProgramManifest, IsTheOnlyManifestWithTheProcessManifestIdInOneLanguage) {
    // The ASSERT stops the test before resources[0] is read from an empty vector.
    ASSERT_EQ(resources.size(), 1u) << "e.g. a toolchain's default manifest linked beside it";
    EXPECT_EQ(resources[0].id, 1);
    EXPECT_EQ(resources[0].languages.size(), 1u);
}

// CreateActCtxA parses manifest id 1 from the program file itself. A manifest it rejects gives
// INVALID_HANDLE_VALUE, and GetLastError tells why.
TEST_F(ProgramManifest, IsAcceptedByTheLoader) {
    ACTCTXA context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = ZENDRAL_PROGRAM;
    context.lpResourceName = MAKEINTRESOURCEA(1);
    HANDLE activation = CreateActCtxA(&context);
    ASSERT_NE(activation, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    ReleaseActCtx(activation);
}

// what names the case in failure messages and in the generated test name. pattern is the regex
// passed to Has.
struct Declaration {
    const char* what;
    const char* pattern;
};

// gtest finds this overload by argument-dependent lookup when it prints a parameter, so a failure
// shows the description and not raw bytes.
void PrintTo(const Declaration& declaration, std::ostream* out) {
    *out << declaration.what;
}

class ManifestDeclares : public ProgramManifest, public testing::WithParamInterface<Declaration> {};

TEST_P(ManifestDeclares, InItsElementsNamespace) {
    EXPECT_TRUE(Has(GetParam().pattern)) << GetParam().what << "\n" << manifest;
}

// Each supported Windows version is declared in the compatibility namespace.
#define ZENDRAL_SUPPORTED_OS(id)                                             \
    "<compatibility xmlns=\"urn:schemas-microsoft-com:compatibility\\.v1\">" \
    "[\\s\\S]*<application>[\\s\\S]*<supportedOS Id=\"\\{" id                \
    "\\}\"[\\s\\S]*</application>[\\s\\S]*"                                  \
    "</compatibility>"

INSTANTIATE_TEST_SUITE_P(
    Properties, ManifestDeclares,
    testing::Values(
        Declaration{"runs as the invoker: no elevation prompt, no virtualisation",
                    "<trustInfo xmlns=\"urn:schemas-microsoft-com:asm\\.v[23]\">[\\s\\S]*"
                    "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"},
        Declaration{"Windows 7", ZENDRAL_SUPPORTED_OS("35138b9a-5d96-4fbd-8e2d-a2440225f93a")},
        Declaration{"Windows 8", ZENDRAL_SUPPORTED_OS("4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38")},
        Declaration{"Windows 8.1", ZENDRAL_SUPPORTED_OS("1f676c76-80e1-4239-95bb-83d0f6d0da78")},
        Declaration{"Windows 10 and 11",
                    ZENDRAL_SUPPORTED_OS("8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a")},
        Declaration{"system DPI awareness where per-monitor v2 is unknown (Windows 7, 8.1)",
                    "<windowsSettings>[\\s\\S]*<dpiAware "
                    "xmlns=\"http://schemas\\.microsoft\\.com/SMI/2005/WindowsSettings\">"
                    "\\s*true/pm\\s*</dpiAware>[\\s\\S]*</windowsSettings>"},
        Declaration{"per-monitor awareness v2, else v1 (Windows 10 and 11)",
                    "<windowsSettings>[\\s\\S]*<dpiAwareness "
                    "xmlns=\"http://schemas\\.microsoft\\.com/SMI/2016/WindowsSettings\">"
                    "\\s*PerMonitorV2\\s*,\\s*PerMonitor\\s*</dpiAwareness>"
                    "[\\s\\S]*</windowsSettings>"},
        Declaration{"common controls 6: the controls in the visual style",
                    "<dependency>\\s*<dependentAssembly>\\s*<assemblyIdentity\\s+"
                    "type=\"win32\"\\s+name=\"Microsoft\\.Windows\\.Common-Controls\"\\s+"
                    "version=\"6\\.0\\.0\\.0\"\\s+processorArchitecture=\"\\*\"\\s+"
                    "publicKeyToken=\"6595b64144ccf1df\"\\s+language=\"\\*\"\\s*/>"}),
    [](const testing::TestParamInfo<Declaration>& declaration) {
        // The test name is the alphanumerics of what, up to the first colon. For example, "common
        // controls 6: the controls…" becomes "commoncontrols6", and "Windows 8.1" becomes
        // "Windows81".
        std::string name;
        for (const char* c = declaration.param.what; *c && *c != ':'; ++c) {
            // The cast to unsigned char matters because passing a negative char to isalnum is
            // undefined.
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        }
        return name;
    });

}  // namespace
}  // namespace zendral
