// What a control tells screen readers (Microsoft Active Accessibility, MSAA) about itself.
#pragma once

#include <string>

#include "framework/win32.h"
// After the platform headers, whose types it uses.
#include <oleacc.h>

namespace zendral {

// IAccessible's interface id. The import library's IID_IAccessible cannot serve: linked
// statically, mingw-w64 resolves it to an import thunk, not to the GUID.
inline constexpr GUID kIidAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// What a control says through MSAA about its own window where the system's standard object for
// the window would say something else. The system names a field after the static text that
// stands before it in the template, and knows nothing of what a control of ours does.
// Empty texts and zero numbers keep the standard answers. Texts are UTF-8.
struct AccessibleFacts {
    std::string name;
    // What a screen reader says after the name and value when asked for more: the field's unit,
    // how it relates to others.
    std::string description;
    LONG role = 0;  // ROLE_SYSTEM_*
    std::string value;
    // Set only by a control that does something when it is asked to (see
    // CControl::OnAccessibleDefaultAction); its name for that, such as "Jump".
    std::string defaultAction;
    LONG addedState = 0;  // STATE_SYSTEM_* flags added to the standard state

    bool ChangesAnything() const {
        return !name.empty() || !description.empty() || role != 0 || !value.empty() ||
               !defaultAction.empty() || addedState != 0;
    }
};

// Where a wrapped object asks for the facts of `window` at each question: those of the control
// bound to it now, or none (empty facts) once it is unbound or gone.
using AccessibleFactsOf = AccessibleFacts (*)(HWND window);

// The answer to WM_GETOBJECT (`flags` its wParam) for OBJID_CLIENT of a window: the system's
// standard object for the window (CreateStdAccessibleObject), wrapped so that only what `factsOf`
// gives differs, through LresultFromObject. The wrapper asks afresh at every question, so the
// answers follow the control's state; once it gets no facts it answers as the standard object
// does. A default action
// asked for is posted to the window as AccessibleDefaultActionMessage, so that a screen reader
// never waits on what it does. 0 when the object cannot be made or handed out (COM not
// initialised on the thread, out of memory, the accessibility library not to be loaded): the
// reader then hears what the system says of the window.
LRESULT AnswerClientObjectQuery(HWND window, WPARAM flags, AccessibleFactsOf factsOf);

// The message that a wrapped object posts to its window for accDoDefaultAction; 0, which no
// window takes for it, while the system cannot register it.
UINT AccessibleDefaultActionMessage();

}  // namespace zendral
