#include "framework/accessible.h"

#include <atomic>
#include <new>

#include "framework/com_ptr.h"
#include "framework/lazy_functions.h"
#include "framework/system_calls.h"
#include "framework/text.h"

namespace zendral {
namespace {

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// UTF-8 text as COM hands text out; null when there is no memory for it. Nothing may leave a
// COM method as an exception.
BSTR AllocateText(const std::string& text) noexcept {
    try {
        const std::wstring wide = Widen(text);
        return lazy::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    } catch (...) {
        return nullptr;
    }
}

// COM interfaces have no virtual destructor: an object is deleted by its own Release, through its
// own type, never through an interface pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The system's standard object for a window, with the answers that the window's control gives
// itself in its place. Every other question, and every question about a child, goes to the
// standard object unchanged.
class ControlAccessible final : public IAccessible, public IOleWindow {
public:
    ControlAccessible(HWND controlWindow, ComPtr<IAccessible> standardObject,
                      AccessibleFactsOf controlFacts)
        : window(controlWindow), standard(std::move(standardObject)), factsOf(controlFacts) {}
    ControlAccessible(const ControlAccessible&) = delete;
    ControlAccessible& operator=(const ControlAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (!object) return E_POINTER;
        if (id == IID_IUnknown || id == IID_IDispatch || id == kIidAccessible) {
            *object = static_cast<IAccessible*>(this);
        } else if (id == IID_IOleWindow) {
            *object = static_cast<IOleWindow*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: the standard object's type information, which describes IAccessible, applied
    // to this object, so that a client that calls through Invoke hears the same answers.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* badArgument) override {
        ComPtr<ITypeInfo> info;
        const HRESULT found = standard->GetTypeInfo(0, locale, info.Put());
        if (FAILED(found)) return found;
        return lazy::DispInvoke(static_cast<IAccessible*>(this), info.Get(), member, flags,
                                parameters, result, exception, badArgument);
    }

    // IAccessible: the answers a control may give itself.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return TextAnswer(child, name, &AccessibleFacts::name,
                          [&] { return standard->get_accName(child, name); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return TextAnswer(child, description, &AccessibleFacts::description,
                          [&] { return standard->get_accDescription(child, description); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return TextAnswer(child, value, &AccessibleFacts::value,
                          [&] { return standard->get_accValue(child, value); });
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return TextAnswer(child, action, &AccessibleFacts::defaultAction,
                          [&] { return standard->get_accDefaultAction(child, action); });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!role) return E_POINTER;
        const LONG own = IsSelf(child) ? Facts().role : 0;
        if (own == 0) return standard->get_accRole(child, role);
        *role = VARIANT{};
        role->vt = VT_I4;
        role->lVal = own;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const HRESULT answered = standard->get_accState(child, state);
        if (SUCCEEDED(answered) && IsSelf(child) && state->vt == VT_I4) {
            state->lVal |= Facts().addedState;
        }
        return answered;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!IsSelf(child) || Facts().defaultAction.empty()) {
            return standard->accDoDefaultAction(child);
        }
        const UINT message = AccessibleDefaultActionMessage();
        return message != 0 && PostMessageW(window, message, 0, 0) ? S_OK : E_FAIL;
    }

    // IAccessible: the standard object's answers.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return standard->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return standard->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard->put_accValue(child, value);
    }

    // IOleWindow, through which a client finds the window (WindowFromAccessibleObject).
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* answer) override {
        if (!answer) return E_POINTER;
        *answer = window;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

private:
    ~ControlAccessible() = default;

    // Nothing may leave a COM method as an exception; the facts are text, so only memory can
    // run out, and a question that cannot be answered leaves the standard answer.
    AccessibleFacts Facts() const noexcept {
        try {
            return factsOf(window);
        } catch (...) {
            return {};
        }
    }

    template <class StandardAnswer>
    HRESULT TextAnswer(const VARIANT& child, BSTR* out, std::string AccessibleFacts::*fact,
                       StandardAnswer standardAnswer) noexcept {
        if (!out) return E_POINTER;
        const std::string* own = nullptr;
        AccessibleFacts facts;
        if (IsSelf(child)) {
            facts = Facts();
            if (!(facts.*fact).empty()) own = &(facts.*fact);
        }
        if (!own) return standardAnswer();
        *out = AllocateText(*own);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    LONG references = 1;
    HWND window;
    ComPtr<IAccessible> standard;
    AccessibleFactsOf factsOf;
};

#pragma GCC diagnostic pop

}  // namespace

LRESULT AnswerClientObjectQuery(HWND window, WPARAM flags, AccessibleFactsOf factsOf) {
    ComPtr<IAccessible> standard;
    if (FAILED(lazy::CreateStdAccessibleObject(window, OBJID_CLIENT, kIidAccessible,
                                               standard.PutVoid()))) {
        return 0;
    }
    ComPtr<IAccessible> wrapped(new (std::nothrow)
                                    ControlAccessible(window, std::move(standard), factsOf));
    if (!wrapped) return 0;
    // Success is a positive reference to the marshalled object; failure an HRESULT.
    const LRESULT result = lazy::LresultFromObject(kIidAccessible, flags, wrapped.Get());
    return result > 0 ? result : 0;
}

UINT AccessibleDefaultActionMessage() {
    // A registration that failed answers 0, no message of ours, and is tried again next time.
    static std::atomic<UINT> message = 0;
    UINT registered = message.load(std::memory_order_relaxed);
    if (registered == 0) {
        registered = sys::RegisterWindowMessageW(L"Zendral.AccessibleDefaultAction");
        message.store(registered, std::memory_order_relaxed);
    }
    return registered;
}

}  // namespace zendral
