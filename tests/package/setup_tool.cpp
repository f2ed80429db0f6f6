// What the install round trip (round_trip.sh) does on the Windows side that a shell cannot:
//
//   setup_tool hold FILE       opens FILE with nothing shared, as an editor or a virus scanner
//                              may, prints "held", and keeps it open until it is ended (at most
//                              120 s)
//   setup_tool hold-shared FILE
//                              the same, but sharing reading and writing: others may write the
//                              file, not rename or delete it (as some virus scanners hold a file
//                              that was just written)
//   setup_tool wizard CAPTION  goes through the installer's or uninstaller's window captioned
//                              CAPTION as someone who takes every default does: Next (Install,
//                              Finish) on each page, Cancel in each message box, Close once the
//                              work has stopped. Prints, one line each, every page as it is left
//                              ("page: " and its texts) and every message box ("message: " and its
//                              text), then "closed". Waits up to 30 s for the window, 60 s in all.
//   setup_tool wizard CAPTION [--folder FOLDER] [--tick TEXT]
//                              the same, but puts FOLDER into the folder page's field (once the
//                              page is printed, as it was offered) before Next, as Browse... does
//                              once a folder is chosen; ticks the check box or chooses the radio
//                              button TEXT where it stands unticked (once the page is printed)
//
// Exit code 1 when the file cannot be opened, the window does not appear or the time runs out;
// 2 on wrong use.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/unique_handle.h"

namespace {

using Clock = std::chrono::steady_clock;

// The buttons and header texts of an NSIS window (its own dialog's ids).
constexpr int kNext = 1;
constexpr int kCancel = 2;
constexpr int kHeaderTitle = 1037;
constexpr int kHeaderSubtitle = 1038;
constexpr int kFolderField = 1019;

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

// Another process's window text, read with bounded sends; line breaks become blanks.
std::string Text(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(copied);
    for (wchar_t& c : text) {
        if (c == L'\r' || c == L'\n') c = L' ';
    }
    return Utf8(text);
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool IsDialog(HWND window) {
    return ClassOf(window) == "#32770";
}

// A message box that `owner` shows: a visible dialog that it owns.
HWND MessageBoxOf(HWND owner) {
    struct Search {
        HWND owner;
        HWND found;
    } search{owner, nullptr};
    EnumWindows(
        [](HWND window, LPARAM context) {
            auto& s = *reinterpret_cast<Search*>(context);
            if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == s.owner &&
                IsDialog(window)) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The texts of a window's visible static controls, of its fields ("[C:\Tools\Zendral]"), and of
// its check boxes and radio buttons with their state ("[x] Run Zendral"), joined by " | ".
void AppendTexts(HWND parent, std::string& into) {
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM context) {
            auto& texts = *reinterpret_cast<std::string*>(context);
            if (!IsWindowVisible(child)) return TRUE;
            const std::string name = ClassOf(child);
            std::string text;
            if (_stricmp(name.c_str(), "Static") == 0) {
                if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) return TRUE;
                text = Text(child);
            } else if (_stricmp(name.c_str(), "Edit") == 0) {
                text = '[';
                text += Text(child);
                text += ']';
            } else if (_stricmp(name.c_str(), "Button") == 0) {
                const LONG type = GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
                if (type != BS_AUTOCHECKBOX && type != BS_CHECKBOX && type != BS_AUTORADIOBUTTON &&
                    type != BS_RADIOBUTTON)
                    return TRUE;
                DWORD_PTR checked = 0;
                SendMessageTimeoutW(child, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &checked);
                text = (checked == BST_CHECKED ? "[x] " : "[ ] ") + Text(child);
            }
            if (text.empty()) return TRUE;
            if (!texts.empty()) texts += " | ";
            texts += text;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&into));
}

// What the window shows: its header (title and subtitle) when one is shown, and the texts of
// the page below it.
std::string Describe(HWND wizard) {
    std::string texts;
    for (int id : {kHeaderTitle, kHeaderSubtitle}) {
        HWND header = GetDlgItem(wizard, id);
        if (header && IsWindowVisible(header)) {
            if (!texts.empty()) texts += " | ";
            texts += Text(header);
        }
    }
    for (HWND child = GetWindow(wizard, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child) && IsDialog(child)) AppendTexts(child, texts);
    }
    return texts;
}

HWND CurrentPage(HWND wizard) {
    for (HWND child = GetWindow(wizard, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child) && IsDialog(child)) return child;
    }
    return nullptr;
}

bool Usable(HWND button) {
    return button && IsWindowVisible(button) && IsWindowEnabled(button);
}

void Press(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The visible check box or radio button of `page` whose text is `text`, or null.
HWND CheckBox(HWND page, const char* text) {
    struct Search {
        const char* text;
        HWND found;
    } search{text, nullptr};
    EnumChildWindows(
        page,
        [](HWND child, LPARAM context) {
            auto& s = *reinterpret_cast<Search*>(context);
            const LONG type = GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
            if (IsWindowVisible(child) && _stricmp(ClassOf(child).c_str(), "Button") == 0 &&
                (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX || type == BS_AUTORADIOBUTTON ||
                 type == BS_RADIOBUTTON) &&
                Text(child) == s.text) {
                s.found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int Wizard(const char* caption, const char* folder, const char* tick) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    HWND wizard = nullptr;
    for (int i = 0; i < 600 && !wizard; ++i) {
        wizard = FindWindowA(nullptr, caption);
        if (wizard && !IsWindowVisible(wizard)) wizard = nullptr;
        if (!wizard) Sleep(50);
    }
    if (!wizard) {
        std::fprintf(stderr, "no window captioned \"%s\"\n", caption);
        return 1;
    }
    while (IsWindow(wizard)) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "\"%s\" was still open after 60 s, showing: %s\n", caption,
                         Describe(wizard).c_str());
            return 1;
        }
        if (HWND box = MessageBoxOf(wizard)) {
            std::string text;
            AppendTexts(box, text);
            std::printf("message: %s\n", text.c_str());
            std::fflush(stdout);
            Press(box, GetDlgItem(box, IDCANCEL) ? IDCANCEL : IDOK);
            while (IsWindow(box) && Clock::now() < deadline) Sleep(20);
            continue;
        }
        HWND page = CurrentPage(wizard);
        HWND next = GetDlgItem(wizard, kNext);
        HWND cancel = GetDlgItem(wizard, kCancel);
        // Next while there is one; when only Cancel is left, the work has stopped (an aborted
        // install) and it closes the window.
        const int button = Usable(next) ? kNext : Usable(cancel) ? kCancel : 0;
        if (!button || !page) {
            Sleep(50);
            continue;
        }
        // Once more after a pause, so that a page being set up is read as it settles; a page
        // with no text yet (the Finish page, on a busy machine) is still being set up.
        Sleep(200);
        if (MessageBoxOf(wizard) || CurrentPage(wizard) != page) continue;
        const std::string texts = Describe(wizard);
        if (texts.empty()) continue;
        std::printf("page: %s\n", texts.c_str());
        std::fflush(stdout);
        HWND field = GetDlgItem(page, kFolderField);
        if (folder && field && IsWindowVisible(field)) {
            DWORD_PTR set = 0;
            SendMessageTimeoutA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder),
                                SMTO_ABORTIFHUNG, 5000, &set);
            // The page reads the field when told that it changed, as Browse... tells it: told
            // here too, whether or not the edit control says so of text set from outside.
            SendMessageTimeoutW(page, WM_COMMAND, MAKEWPARAM(kFolderField, EN_CHANGE),
                                reinterpret_cast<LPARAM>(field), SMTO_ABORTIFHUNG, 5000, &set);
            // Once: a page that refuses the folder and stays is then left as it stands.
            folder = nullptr;
        }
        if (HWND box = tick ? CheckBox(page, tick) : nullptr) {
            DWORD_PTR state = 0;
            SendMessageTimeoutW(box, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state);
            // A click, as the page sees one: it hears of the change and acts on it.
            if (state != BST_CHECKED)
                SendMessageTimeoutW(box, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state);
            tick = nullptr;
        }
        Press(wizard, button);
        while (IsWindow(wizard) && CurrentPage(wizard) == page && !MessageBoxOf(wizard) &&
               Clock::now() < deadline) {
            Sleep(20);
        }
    }
    std::printf("closed\n");
    return 0;
}

int Hold(const char* path, DWORD sharing) {
    zendral::UniqueFile file(CreateFileA(path, GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        std::fprintf(stderr, "cannot open %s: error %lu\n", path, GetLastError());
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(120000);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && !std::strcmp(argv[1], "hold")) return Hold(argv[2], 0);
    if (argc == 3 && !std::strcmp(argv[1], "hold-shared"))
        return Hold(argv[2], FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (argc >= 3 && argc % 2 == 1 && !std::strcmp(argv[1], "wizard")) {
        const char* folder = nullptr;
        const char* tick = nullptr;
        bool known = true;
        for (int i = 3; i < argc; i += 2) {
            if (!std::strcmp(argv[i], "--folder")) {
                folder = argv[i + 1];
            } else if (!std::strcmp(argv[i], "--tick")) {
                tick = argv[i + 1];
            } else {
                known = false;
            }
        }
        if (known) return Wizard(argv[2], folder, tick);
    }
    std::fprintf(stderr,
                 "usage: setup_tool hold|hold-shared FILE\n"
                 "       setup_tool wizard CAPTION [--folder FOLDER] [--tick TEXT]\n");
    return 2;
}
