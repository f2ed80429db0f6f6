/*
 * Turns a note on an entry into sentences from the string table. NoteText finds the input's row of
 * kValuesFields and asks ReadingText for the sentences on what was read, chosen by the note's
 * kind. It then adds a sentence about a follower field whose figure was set. Every sentence passes
 * through Filled, which puts the note's quoted text, the field's name and unit or figures in place
 * of numbered markers. AdviceString picks the string of a LeftOut note's advice.
 */
#include "pages/note_text.h"

#include <initializer_list>
#include <string_view>

#include "calc/number_text.h"
#include "framework/module.h"
#include "pages/values_fields.h"
#include "res/resource.h"

namespace zendral {
namespace {

// String `id` of the string table with "%1" to "%9" replaced by `parts`, in one pass: a part
// that holds "%2" (the person's own text, quoted) stays as it is.
std::string Filled(UINT id, std::initializer_list<std::string_view> parts) {
    // An empty pattern gives empty text, which the LeftOut case checks before it adds advice.
    const std::string pattern = LoadResourceString(id);
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        // At the last character next is '\0', so a trailing '%' is copied as it stands.
        const char next = at + 1 < pattern.size() ? pattern[at + 1] : '\0';
        // For "%2" next is '2' and index is 1, the second part. A marker past the parts given,
        // such as "%5" with three parts, fails the test below, and its '%' and digit are copied as
        // they stand.
        const auto index = static_cast<std::size_t>(next - '1');
        if (pattern[at] == '%' && next >= '1' && next <= '9' && index < parts.size()) {
            text += parts.begin()[index];
            // Steps past the digit so that it is not copied after the part.
            ++at;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

// Zero for None, which ReadingText takes as no advice to add.
UINT AdviceString(EntryNote::Advice advice) {
    switch (advice) {
        case EntryNote::Advice::None:
            return 0;
        case EntryNote::Advice::OtherDigits:
            return IDS_ADVICE_OTHER_DIGITS;
        case EntryNote::Advice::DecimalComma:
            return IDS_ADVICE_DECIMAL_COMMA;
        case EntryNote::Advice::Separators:
            return IDS_ADVICE_SEPARATORS;
        case EntryNote::Advice::WholeMonths:
            return IDS_ADVICE_WHOLE_MONTHS;
    }
    return 0;
}

// The sentences about what was read.
std::string ReadingText(const ValuesField& input, const EntryNote& note) {
    using Kind = EntryNote::Kind;
    const std::string_view name = input.nameInNotes;
    switch (note.kind) {
        case Kind::None:
            return {};
        case Kind::OtherDigits:
            return Filled(IDS_NOTE_OTHER_DIGITS, {note.quoted, name});
        case Kind::NoFigure:
            return Filled(IDS_NOTE_NO_FIGURE, {note.quoted, name});
        case Kind::OutOfRange: {
            const bool bounded = !note.highest.empty();
            // An empty highest means no upper bound, and the range starts from 0. For example,
            // highest "100" with unit " %" gives "100 %".
            std::string range = bounded ? note.highest : std::string("0");
            range += input.unit;
            if (!note.follower) {
                return Filled(bounded ? IDS_NOTE_OUT_OF_BOUNDS : IDS_NOTE_BELOW_ZERO,
                              {name, range, note.quoted});
            }
            // The _WITH sentences take a fourth part, the follower's name in notes.
            return Filled(bounded ? IDS_NOTE_OUT_OF_BOUNDS_WITH : IDS_NOTE_BELOW_ZERO_WITH,
                          {name, range, note.quoted, FieldOf(*note.follower).nameInNotes});
        }
        case Kind::TooLarge:
            return Filled(IDS_NOTE_TOO_LARGE, {note.quoted, name, note.shown});
        case Kind::DigitsDropped:
            return Filled(IDS_NOTE_DIGITS_DROPPED, {note.quoted, IntToText(note.digitsKept)});
        case Kind::LeftOut: {
            std::string text = Filled(IDS_NOTE_LEFT_OUT, {note.quoted, note.leftOut});
            // Advice alone, its string loaded where the reading's was not, would not say what
            // was read: the note is then none, as without either.
            const UINT advice = AdviceString(note.advice);
            const std::string adviceText = advice && !text.empty() ? Filled(advice, {name}) : "";
            if (!adviceText.empty()) {
                text += ' ';
                text += adviceText;
            }
            return text;
        }
    }
    return {};
}

}  // namespace

std::string NoteText(InputField field, const EntryNote& note) {
    const ValuesField& input = FieldOf(field);
    std::string text = ReadingText(input, note);
    // Added whenever the follower has a shown figure, even when the kind is None; a space goes in
    // only between two sentences.
    if (note.follower && !note.followerShown.empty()) {
        if (!text.empty()) text += ' ';
        text += Filled(IDS_NOTE_FOLLOWER_TOO_LARGE, {FieldOf(*note.follower).nameInNotes,
                                                     input.nameInNotes, note.followerShown});
    }
    return text;
}

}  // namespace zendral
