#include "calc/entry.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <variant>

#include "calc/characters.h"
#include "calc/number_text.h"

namespace zendral {
namespace {

// A multiplication by the double nearest 1/24, not a division by 24: the last bit of a factor
// decides its fifth decimal for rates such as 1.50 %.
constexpr double kRateToMoneyFactor = 1.0 / 24.0;
constexpr double kMoneyFactorToRate = 24.0;
// Quoted text in a note is cut to this many characters: a pasted page must not fill the screen.
constexpr std::size_t kLongestQuote = 20;
// A double holds a decimal figure to this many significant digits; later ones are read as zeros.
constexpr int kDigitsKept = 17;

// The zero of each run of ten decimal digits in Unicode other than 0 to 9 (Unicode 14): Arabic-
// Indic, Devanagari, full-width (U+FF10, what a Japanese or Chinese input method types) and the
// rest. A figure typed in them is not read, and the note says why.
constexpr char32_t kOtherDigitZeros[] = {
    0x660,   0x6F0,   0x7C0,   0x966,   0x9E6,   0xA66,   0xAE6,   0xB66,   0xBE6,   0xC66,
    0xCE6,   0xD66,   0xDE6,   0xE50,   0xED0,   0xF20,   0x1040,  0x1090,  0x17E0,  0x1810,
    0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,  0xA8D0,
    0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066, 0x110F0,
    0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950,
    0x11C50, 0x11D50, 0x11DA0, 0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2, 0x1D7EC,
    0x1D7F6, 0x1E140, 0x1E2F0, 0x1E950, 0x1FBF0,
};

// The two inputs that follow each other.
constexpr InputField kInterestRate = &DealTerms::interestRate;
constexpr InputField kMoneyFactor = &DealTerms::moneyFactor;

// The text is UTF-8. The length of the character that starts at `text[at]`: 1 for a byte that
// starts none (a stray continuation byte, or text that is not UTF-8), so that cutting and
// stepping never split a character nor stall.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (at + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

char32_t CodePoint(std::string_view character) {
    if (character.size() == 1) return static_cast<unsigned char>(character[0]);
    char32_t value = static_cast<unsigned char>(character[0]) & (0x7F >> character.size());
    for (const char c : character.substr(1)) {
        value = value << 6 | (static_cast<unsigned char>(c) & 0x3F);
    }
    return value;
}

bool IsOtherDigit(char32_t c) {
    return std::any_of(std::begin(kOtherDigitZeros), std::end(kOtherDigitZeros),
                       [&](char32_t zero) { return c >= zero && c < zero + 10; });
}

// Whether `text` holds a decimal digit other than 0 to 9; with `atStart`, whether it starts with
// one (after a sign).
bool HoldsOtherDigit(std::string_view text, bool atStart = false) {
    if (atStart && !text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        if (IsOtherDigit(CodePoint(text.substr(at, length)))) return true;
        if (atStart) return false;
        at += length;
    }
    return false;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// At most kLongestQuote characters of `text`, never part of one.
std::string Quoted(std::string_view text) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size() && characters < kLongestQuote;
         ++characters) {
        end += CharacterLength(text, end);
    }
    if (end == text.size()) return std::string(text);
    std::string quoted(text.substr(0, end));
    quoted += "...";
    return quoted;
}

// Whether a digit after the 17th significant one of `number` (as ReadNumber found it: [sign]
// digits [. digits] [exponent]) is not zero and stands at a place that `decimals` shows, so that
// the figure shown is not the one typed.
bool DropsShownDigits(std::string_view number, int decimals) {
    std::size_t at = 0;
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
    // The place of each digit is counted from the first digit before the point, 0 for units.
    std::size_t pointAt = number.size();
    std::size_t mantissaEnd = number.size();
    for (std::size_t i = at; i < number.size(); ++i) {
        if (number[i] == '.') pointAt = i;
        if (!IsDigit(number[i]) && number[i] != '.') {
            mantissaEnd = i;
            break;
        }
    }
    if (pointAt > mantissaEnd) pointAt = mantissaEnd;
    long long exponent = 0;
    if (mantissaEnd < number.size()) {
        std::size_t e = mantissaEnd + 1;
        const bool negative = e < number.size() && number[e] == '-';
        if (e < number.size() && (number[e] == '+' || number[e] == '-')) ++e;
        for (; e < number.size() && IsDigit(number[e]); ++e) {
            exponent = std::min<long long>(exponent * 10 + (number[e] - '0'), 1'000'000);
        }
        if (negative) exponent = -exponent;
    }
    int significant = 0;
    for (std::size_t i = at; i < mantissaEnd; ++i) {
        if (number[i] == '.') continue;
        if (significant == 0 && number[i] == '0') continue;
        if (++significant <= kDigitsKept || number[i] == '0') continue;
        const long long place = (i < pointAt ? static_cast<long long>(pointAt - i) - 1
                                             : -static_cast<long long>(i - pointAt)) +
                                exponent;
        if (place >= -decimals) return true;
    }
    return false;
}

// The text that input `rule` shows for its figure in `terms`.
std::string ShownText(const InputRule& rule, const DealTerms& terms) {
    if (const auto* count = std::get_if<std::int32_t DealTerms::*>(&rule.member)) {
        return IntToText(terms.**count);
    }
    const double figure = terms.*std::get<double DealTerms::*>(rule.member);
    return FormatNumber(figure * rule.shownScale, rule.decimals);
}

// What a reading of the person's text took.
struct Reading {
    bool found = false;
    // The text from the number's first character to its last, and what follows it.
    std::string_view number;
    // What follows the number, as typed, and without blanks around it.
    std::string_view after;
    std::string_view rest;
    // The figure lay beyond what can be held: infinity, or a count held at its limit.
    bool overflowed = false;
};

Reading Read(const InputRule& rule, std::string_view text, DealTerms& terms) {
    Reading reading;
    std::size_t end = 0;
    if (const auto* count = std::get_if<std::int32_t DealTerms::*>(&rule.member)) {
        const IntReading read = ReadInt(text);
        terms.** count = read.value;
        reading.found = read.found;
        reading.overflowed = read.saturated;
        end = read.end;
    } else {
        const NumberReading read = ReadNumber(text);
        const double figure = read.value * rule.scale;
        terms.*std::get<double DealTerms::*>(rule.member) = figure;
        reading.found = read.found;
        reading.overflowed = read.value == kNoHighest || read.value == -kNoHighest;
        end = read.end;
    }
    if (reading.found) {
        const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
        reading.number = text.substr(start, end - start);
        reading.after = text.substr(end);
        reading.rest = Trimmed(reading.after);
    }
    return reading;
}

// Sets the stored figure to 0 when it lies outside its range; whether it did.
bool ZeroUnlessWithin(const InputRule& rule, DealTerms& terms) {
    if (const auto* count = std::get_if<std::int32_t DealTerms::*>(&rule.member)) {
        if (terms.**count >= 0) return false;
        terms.** count = 0;
        return true;
    }
    double& figure = terms.*std::get<double DealTerms::*>(rule.member);
    if (!(figure < 0.0 || figure > rule.highest)) return false;
    figure = 0.0;
    return true;
}

// The highest figure the input takes, as it shows; empty where there is no highest.
std::string HighestText(const InputRule& rule) {
    if (rule.highest == kNoHighest) return {};
    return IntToText(static_cast<std::int32_t>(rule.highest * rule.shownScale));
}

// What to tell about a part left out after the number, by how it begins.
EntryNote::Advice LeftOutAdvice(const InputRule& rule, const Reading& reading) {
    using Advice = EntryNote::Advice;
    const std::string_view rest = reading.rest;
    if (HoldsOtherDigit(rest)) return Advice::OtherDigits;
    // "6,5": one or two digits after a comma read as decimals, not as thousands.
    const bool decimalComma = rest.size() >= 2 && rest.size() <= 3 && rest[0] == ',' &&
                              std::all_of(rest.begin() + 1, rest.end(), IsDigit);
    if (decimalComma) return Advice::DecimalComma;
    const char next = reading.after.front();
    if (next == ',' || next == '\'' || next == '_' || IsSpace(next)) return Advice::Separators;
    if (std::holds_alternative<std::int32_t DealTerms::*>(rule.member) && next == '.') {
        return Advice::WholeMonths;
    }
    return Advice::None;
}

// The input whose figure follows `rule`'s, if any.
std::optional<InputField> FollowerOf(const InputRule& rule) {
    switch (rule.follower) {
        case Follower::None:
            return std::nullopt;
        case Follower::MoneyFactor:
            return kMoneyFactor;
        case Follower::InterestRate:
            return kInterestRate;
    }
    return std::nullopt;
}

EntryNote NoteOnReading(const InputRule& rule, std::string_view text, const Reading& reading,
                        bool refused, const DealTerms& terms) {
    using Kind = EntryNote::Kind;
    EntryNote note;
    const std::string_view typed = Trimmed(text);
    if (typed.empty()) return note;
    if (!reading.found) {
        note.kind = HoldsOtherDigit(typed, true) ? Kind::OtherDigits : Kind::NoFigure;
        note.quoted = Quoted(typed);
    } else if (refused) {
        note.kind = Kind::OutOfRange;
        note.quoted = Quoted(typed);
        note.highest = HighestText(rule);
        note.follower = FollowerOf(rule);
    } else if (reading.overflowed) {
        note.kind = Kind::TooLarge;
        note.quoted = Quoted(reading.number);
        note.shown = ShownText(rule, terms);
    } else if (std::holds_alternative<double DealTerms::*>(rule.member) &&
               DropsShownDigits(reading.number, rule.decimals)) {
        note.kind = Kind::DigitsDropped;
        note.quoted = Quoted(reading.number);
        note.digitsKept = kDigitsKept;
    } else {
        std::string_view leftOut = reading.rest;
        if (std::holds_alternative<std::int32_t DealTerms::*>(rule.member) &&
            leftOut.starts_with('.')) {
            // Zero decimals change no count of months: "36.00" is 36.
            leftOut.remove_prefix(1);
            while (leftOut.starts_with('0')) leftOut.remove_prefix(1);
        }
        if (std::any_of(leftOut.begin(), leftOut.end(), IsDigit) || HoldsOtherDigit(leftOut)) {
            note.kind = Kind::LeftOut;
            note.quoted = Quoted(reading.number);
            note.leftOut = Quoted(reading.rest);
            note.advice = LeftOutAdvice(rule, reading);
        }
    }
    return note;
}

// What the reading left out or refused, and what the figure did to the one that follows it.
EntryNote NoteOn(const InputRule& rule, std::string_view text, const Reading& reading, bool refused,
                 const DealTerms& terms) {
    EntryNote note = NoteOnReading(rule, text, reading, refused, terms);
    const std::optional<InputField> follower = FollowerOf(rule);
    if (follower && ShownText(follower->Rule(), terms).ends_with(kOverflowText)) {
        note.follower = follower;
        note.followerShown = ShownText(follower->Rule(), terms);
    }
    return note;
}

// Works out the follower's figure from `rule`'s and writes its text.
void Follow(const InputRule& rule, Entered& entered) {
    DealTerms& terms = entered.terms;
    switch (rule.follower) {
        case Follower::None:
            return;
        case Follower::MoneyFactor: {
            terms.moneyFactor = terms.interestRate * kRateToMoneyFactor;
            const std::string text = ShownText(kMoneyFactor.Rule(), terms);
            entered.moneyFactorText = text;
            entered.inputs[kMoneyFactor] = text;
            return;
        }
        case Follower::InterestRate:
            terms.interestRate = terms.moneyFactor * kMoneyFactorToRate;
            entered.inputs[kInterestRate] = ShownText(kInterestRate.Rule(), terms);
            return;
    }
}

}  // namespace

ResultTexts::ResultTexts(const DealResults& results) {
    for (std::size_t i = 0; i < std::size(kResults); ++i) {
        texts[i] = FormatNumber(results.*kResults[i], 2);
    }
}

const std::string& ResultTexts::operator[](double DealResults::*figure) const {
    const auto* found = std::find(std::begin(kResults), std::end(kResults), figure);
    return texts[static_cast<std::size_t>(found - std::begin(kResults))];
}

Entered Open(const DealTerms& terms) {
    Entered entered{
        terms, ShownText(kMoneyFactor.Rule(), terms), {}, ResultTexts(Recalculate(terms)), {}};
    for (std::size_t i = 0; i < kInputCount; ++i) {
        entered.inputs[InputField::At(i)] = ShownText(kInputs[i], terms);
    }
    return entered;
}

Entered Commit(const DealTerms& terms, std::string_view moneyFactorText, InputField field,
               std::string_view text) {
    const InputRule& rule = field.Rule();
    Entered entered{terms, std::string(moneyFactorText), {}, {}, {}};
    const bool read = !(rule.remembersText && text == moneyFactorText);
    Reading reading;
    if (read) {
        reading = Read(rule, text, entered.terms);
        if (rule.remembersText) entered.moneyFactorText = std::string(text);
    }
    const bool refused = ZeroUnlessWithin(rule, entered.terms);
    entered.inputs[field] = ShownText(rule, entered.terms);
    Follow(rule, entered);
    if (read) entered.note = NoteOn(rule, text, reading, refused, entered.terms);
    entered.results = ResultTexts(Recalculate(entered.terms));
    return entered;
}

}  // namespace zendral
