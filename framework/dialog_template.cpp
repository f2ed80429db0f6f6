/*
 * Reads where a dialog template places the dialog and its controls, rewrites an extended
 * template's font, and turns dialog units into pixels. TemplateReader is a cursor with a sticky
 * failure flag: once a read would pass the end, it and every later read yield zero and skip
 * nothing, so callers check Failed once at the end. ReadDialogTemplateLayout handles both the
 * classic and the extended header. DialogTemplateInFont first checks the whole template with it,
 * then walks the extended header again to splice a new font block in before the controls.
 * DialogBaseUnits and DialogUnitsToPixels convert the read rectangles for a font.
 */
#include "framework/dialog_template.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "framework/gdi.h"

namespace zendral {
namespace {

constexpr WORD kStaticAtom = 0x0082;

// Reads the template front to back; any read past its end leaves it failed.
class TemplateReader {
public:
    TemplateReader(const void* data, DWORD size)
        : start(static_cast<const BYTE*>(data)), end(start + size), at(start) {}

    bool Failed() const { return failed; }

    template <class Value>
    Value Read() {
        Value value{};
        // On failure the value stays zero-initialised, so later fields read as 0 rather than as
        // garbage.
        if (failed || static_cast<std::size_t>(end - at) < sizeof value) {
            failed = true;
            return value;
        }
        std::memcpy(&value, at, sizeof value);
        at += sizeof value;
        return value;
    }

    // A string of 16-bit characters up to its zero, lower-cased where ASCII; or, when its first
    // word is 0xFFFF, a 16-bit number, returned in `number` (the string then empty).
    std::u16string ReadNameOrNumber(WORD* number = nullptr) {
        std::u16string name;
        WORD c = Read<WORD>();
        if (c == 0xFFFF) {
            const WORD value = Read<WORD>();
            if (number) *number = value;
            return name;
        }
        // The loop ends at the zero word or at the first failed read; ASCII capitals are lowered,
        // so "Static" compares equal to u"static".
        for (; !failed && c != 0; c = Read<WORD>())
            name += static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        return name;
    }

    void Skip(std::size_t bytes) {
        if (failed || static_cast<std::size_t>(end - at) < bytes) {
            failed = true;
            return;
        }
        at += bytes;
    }

    std::size_t Offset() const { return static_cast<std::size_t>(at - start); }

    // Padding is counted from the template's start: at offset 6 it skips 2, at offset 8 it skips
    // nothing.
    void AlignToDword() { Skip(static_cast<std::size_t>((4 - (at - start) % 4) % 4)); }

    RECT ReadRect() {
        const LONG x = Read<short>();
        const LONG y = Read<short>();
        const LONG cx = Read<short>();
        const LONG cy = Read<short>();
        // Right and bottom are the origin plus the size: 10, 20, 30, 40 gives (10, 20)-(40, 60).
        return RECT{x, y, x + cx, y + cy};
    }

private:
    const BYTE* start;
    const BYTE* end;
    const BYTE* at;
    bool failed = false;
};

}  // namespace

std::optional<DialogTemplateLayout> ReadDialogTemplateLayout(const void* data, DWORD size) {
    TemplateReader reader(data, size);
    DialogTemplateLayout layout;
    const WORD version = reader.Read<WORD>();
    // The second word is read only when the version is 1, by short-circuit evaluation.
    const bool extended = version == 1 && reader.Read<WORD>() == 0xFFFF;
    if (extended) {
        reader.Read<DWORD>();  // help id
        layout.exStyle = reader.Read<DWORD>();
        layout.style = reader.Read<DWORD>();
    } else {
        // A classic template starts with its style DWORD, so the words already read are read again
        // as part of it.
        reader = TemplateReader(data, size);
        layout.style = reader.Read<DWORD>();
        layout.exStyle = reader.Read<DWORD>();
    }
    const WORD count = reader.Read<WORD>();
    layout.dialog = reader.ReadRect();
    reader.ReadNameOrNumber();  // menu
    reader.ReadNameOrNumber();  // class
    reader.ReadNameOrNumber();  // caption
    if (layout.style & (DS_SETFONT | DS_SHELLFONT)) {
        reader.Read<WORD>();           // point size
        // The extended font block has four more bytes than the classic one, before the face.
        if (extended) reader.Skip(4);  // weight, italic, character set
        reader.ReadNameOrNumber();     // face
    }
    // The loop stops early on failure, and the check after it then turns that into no layout.
    for (WORD i = 0; i < count && !reader.Failed(); ++i) {
        reader.AlignToDword();
        DialogTemplateLayout::Item item{};
        if (extended) {
            reader.Read<DWORD>();  // help id
            reader.Read<DWORD>();  // extended style
            item.style = reader.Read<DWORD>();
        } else {
            item.style = reader.Read<DWORD>();
            reader.Read<DWORD>();  // extended style
        }
        item.rect = reader.ReadRect();
        // A control's id is a DWORD in the extended form and a WORD in the classic one.
        reader.Skip(extended ? sizeof(DWORD) : sizeof(WORD));  // id
        WORD atom = 0;
        const std::u16string className = reader.ReadNameOrNumber(&atom);
        // A class given by number yields an empty name and its atom; a class given by name is
        // compared lower-cased.
        item.isStatic = className.empty() ? atom == kStaticAtom : className == u"static";
        reader.ReadNameOrNumber();         // text
        // The word read first is the number of bytes skipped after it.
        reader.Skip(reader.Read<WORD>());  // creation data
        layout.items.push_back(item);
    }
    if (reader.Failed()) return std::nullopt;
    return layout;
}

std::optional<std::vector<BYTE>> DialogTemplateInFont(const void* data, DWORD size,
                                                      const LOGFONTW& font, UINT dpi) {
    // The height must be negative (a character height), the DPI nonzero, and the whole template
    // readable.
    if (font.lfHeight >= 0 || dpi == 0 || !ReadDialogTemplateLayout(data, size))
        return std::nullopt;
    // The point size must give back the same height: -18 at 144 DPI is 9 points, and 9 at 144 is
    // 18 again; -17 rounds to 9 points, which gives 18, so nothing is returned. The point size
    // must also fit the WORD it is stored in.
    const int points = MulDiv(-font.lfHeight, 72, static_cast<int>(dpi));
    if (points <= 0 || points > 0xFFFF ||
        MulDiv(points, static_cast<int>(dpi), 72) != -font.lfHeight)
        return std::nullopt;
    TemplateReader reader(data, size);
    // Only an extended template (version 1, signature 0xFFFF) is rewritten.
    if (reader.Read<WORD>() != 1 || reader.Read<WORD>() != 0xFFFF) return std::nullopt;
    reader.Skip(2 * sizeof(DWORD));  // help id, extended style
    const DWORD style = reader.Read<DWORD>();
    if (!(style & DS_SETFONT)) return std::nullopt;
    reader.Skip(sizeof(WORD) + 4 * sizeof(short));  // count, rectangle
    reader.ReadNameOrNumber();                      // menu
    reader.ReadNameOrNumber();                      // class
    reader.ReadNameOrNumber();                      // caption
    // Everything before the point size, including the control count and the style, is copied
    // unchanged.
    const std::size_t fontAt = reader.Offset();
    // Point size and weight take a WORD each; italic and character set take a byte each.
    reader.Skip(2 * sizeof(WORD) + 2);  // point size, weight, italic, character set
    reader.ReadNameOrNumber();          // face
    // The controls start here, at the next DWORD boundary after the face.
    reader.AlignToDword();              // the first control (or the end)
    if (reader.Failed()) return std::nullopt;
    const std::size_t controlsAt = std::min<std::size_t>(reader.Offset(), size);

    const auto* bytes = static_cast<const BYTE*>(data);
    std::vector<BYTE> patched(bytes, bytes + fontAt);
    const auto append = [&](const auto& value) {
        const auto* raw = reinterpret_cast<const BYTE*>(&value);
        patched.insert(patched.end(), raw, raw + sizeof value);
    };
    append(static_cast<WORD>(points));
    append(static_cast<WORD>(font.lfWeight));
    // lfItalic and lfCharSet are single bytes, so each of these appends one byte, matching the
    // template's layout.
    append(font.lfItalic);
    append(font.lfCharSet);
    // The face is copied up to its zero or to the end of the array, one WORD per character, and
    // then terminated.
    for (const wchar_t* c = font.lfFaceName; c < std::end(font.lfFaceName) && *c; ++c)
        append(static_cast<WORD>(*c));
    append(WORD{0});
    // Padding to a multiple of four shifts the rest of the template by a multiple of four, so each
    // control keeps the DWORD alignment the dialog manager expects.
    patched.resize((patched.size() + 3) / 4 * 4, 0);
    patched.insert(patched.end(), bytes + controlsAt, bytes + size);
    return patched;
}

SIZE DialogBaseUnits(HFONT font) {
    // The selection is declared after the device context, so it is undone before the context is
    // released.
    const ClientDC dc(nullptr);
    const ScopedSelectObject selected(dc.Get(), font);
    static constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE letters{};
    TEXTMETRICW metrics{};
    // If either measurement fails, 8 x 16 is the answer.
    if (!GetTextExtentPoint32W(dc.Get(), kLetters, 52, &letters) ||
        !GetTextMetricsW(dc.Get(), &metrics))
        return SIZE{8, 16};
    // cx / 26 is twice the average letter width rounded down, and adding 1 before halving rounds
    // it: cx 338 gives 13, then 7 for an average of 6.5.
    return SIZE{(letters.cx / 26 + 1) / 2, metrics.tmHeight};
}

RECT DialogUnitsToPixels(const RECT& units, SIZE base) {
    // Origin and size each, as the dialog manager places a control: a size never depends on
    // where the control stands.
    const LONG left = MulDiv(units.left, base.cx, 4);
    // For example, (4, 8)-(54, 22) at base units 7 x 15: left 7, top 15, width 50 * 7 / 4 = 87.5,
    // rounded to 88, and height 14 * 15 / 8 = 26.25, rounded to 26, giving (7, 15)-(95, 41).
    const LONG top = MulDiv(units.top, base.cy, 8);
    return RECT{left, top, left + MulDiv(units.right - units.left, base.cx, 4),
                top + MulDiv(units.bottom - units.top, base.cy, 8)};
}

}  // namespace zendral
