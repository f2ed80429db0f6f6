/*
 * Asks an MSAA object, either the window's client object or the system's standard one, for its
 * name, value, role, state, default action and description. Each question is put to the object
 * itself through a VARIANT holding CHILDID_SELF. A question that fails gives an empty string or -1
 * rather than ending the reading. FormatReading and ParseReading carry a reading over one
 * tab-separated line, which is how readings cross from the probe to the tests.
 */
#include "tests/support/accessible_reading.h"

#include <objbase.h>

#include <sstream>
#include <vector>

#include "framework/accessible.h"
#include "framework/com_ptr.h"
#include "framework/text.h"
#include "framework/unique_handle.h"
#include "tests/support/handles.h"

namespace zendral::test {
namespace {

std::string Utf8(BSTR text) {
    return text ? Narrow(std::wstring_view(text, SysStringLen(text))) : std::string();
}

VARIANT Self() {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// A failed question, or an answer that is not VT_I4, gives -1; VariantClear releases whatever the
// answer held, of any type.
LONG NumberAnswer(HRESULT (IAccessible::*question)(VARIANT, VARIANT*), IAccessible& object) {
    VARIANT answer;
    VariantInit(&answer);
    LONG number = -1;
    if (SUCCEEDED((object.*question)(Self(), &answer)) && answer.vt == VT_I4) number = answer.lVal;
    VariantClear(&answer);
    return number;
}

// Empty both when the question fails and when it succeeds with a null string, so a reading cannot
// tell the two apart.
std::string TextAnswer(HRESULT (IAccessible::*question)(VARIANT, BSTR*), IAccessible& object) {
    UniqueText text;
    if (FAILED((object.*question)(Self(), text.Put()))) return {};
    return Utf8(text.Get());
}

std::optional<AccessibleReading> Read(const ComPtr<IAccessible>& object) {
    if (!object) return std::nullopt;
    AccessibleReading reading;
    IAccessible& asked = *object.Get();
    reading.name = TextAnswer(&IAccessible::get_accName, asked);
    reading.value = TextAnswer(&IAccessible::get_accValue, asked);
    reading.role = NumberAnswer(&IAccessible::get_accRole, asked);
    reading.state = NumberAnswer(&IAccessible::get_accState, asked);
    reading.defaultAction = TextAnswer(&IAccessible::get_accDefaultAction, asked);
    reading.description = TextAnswer(&IAccessible::get_accDescription, asked);
    return reading;
}

ComPtr<IAccessible> ClientObject(HWND window) {
    ComPtr<IAccessible> object;
    // The pointer is reset on failure, so whatever the call left in it is not taken for an object,
    // and Read then gives nothing.
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                          object.PutVoid())))
        object.Reset();
    return object;
}

}  // namespace

void PrintTo(const AccessibleReading& reading, std::ostream* out) {
    *out << "{name \"" << reading.name << "\", value \"" << reading.value << "\", role "
         << reading.role << ", state 0x" << std::hex << reading.state << std::dec
         << ", default action \"" << reading.defaultAction << "\", description \""
         << reading.description << "\"}";
}

// Remembers whether CoInitializeEx succeeded, so that only a successful call is balanced by
// CoUninitialize; a thread already in a multithreaded apartment gets a failure and is left as it
// was.
ComApartment::ComApartment()
    : initialised(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComApartment::~ComApartment() {
    if (initialised) CoUninitialize();
}

std::optional<AccessibleReading> ReadAccessible(HWND window) {
    return Read(ClientObject(window));
}

std::optional<AccessibleReading> ReadStandardAccessible(HWND window) {
    ComPtr<IAccessible> object;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, kIidAccessible, object.PutVoid())))
        return std::nullopt;
    return Read(object);
}

HRESULT DoAccessibleDefaultAction(HWND window) {
    const ComPtr<IAccessible> object = ClientObject(window);
    return object ? object->accDoDefaultAction(Self()) : E_FAIL;
}

// Tab-separated: name, value, role, state, default action, description; "none" for no reading.
std::string FormatReading(const std::optional<AccessibleReading>& reading) {
    if (!reading) return "none";
    std::ostringstream line;
    line << reading->name << '\t' << reading->value << '\t' << reading->role << '\t'
         << reading->state << '\t' << reading->defaultAction << '\t' << reading->description;
    return line.str();
}

std::optional<AccessibleReading> ParseReading(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    // getline yields no field after a trailing tab, so an empty last field is added here:
    // "a\tb\t1\t2\tc\t" gives five fields from the loop and six with this one.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    if (fields.size() != 6) return std::nullopt;
    AccessibleReading reading;
    reading.name = fields[0];
    reading.value = fields[1];
    // FormatReading writes role and state in decimal, so std::stol reads them back in base 10, and
    // a -1 from an unanswered question survives the round trip.
    reading.role = std::stol(fields[2]);
    reading.state = std::stol(fields[3]);
    reading.defaultAction = fields[4];
    reading.description = fields[5];
    return reading;
}

}  // namespace zendral::test
