#include "toolkit/save_reader.hpp"

#include <charconv>
#include <limits>

namespace zorvane::SaveReader {

namespace {

constexpr std::size_t MOST_FAULTS = 40; // a text of noise would have one a few bytes

const char* const THE_END = "the end of the text";
const char* const NO_UTF8 = "a byte that is no UTF-8";
const char* const CONTROL = "a control character in a text";
const char* const HALF = "half of a character";
const char* const NO_ESCAPE = "an escape that is none";
const char* const NO_NUMBER = "a number that is none";
const char* const NO_WORD = "a word that is no value";
const char* const MISSING = "a value missing";
const char* const OUT_OF_PLACE = "a bracket or a mark out of place";
const char* const MORE = "more after the end";
const char* const TOO_DEEP = "values nested deeper than any save";

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// A word, such as a number, runs until one of these.
bool endsWord(char c) {
    switch (c) {
    case ' ':
    case '\n':
    case '\r':
    case '\t':
    case ',':
    case ':':
    case '[':
    case ']':
    case '{':
    case '}':
    case '"':
        return true;
    default:
        return false;
    }
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the UTF-8 character that starts at `at`, or 0 when its bytes are none.
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto follows = [&](std::size_t offset, unsigned least = 0x80, unsigned most = 0xBF) {
        if (at + offset >= text.size()) {
            return false;
        }
        const unsigned byte = static_cast<unsigned char>(text[at + offset]);
        return byte >= least && byte <= most;
    };
    const unsigned first = static_cast<unsigned char>(text[at]);
    if (first >= 0xC2 && first <= 0xDF) {
        return follows(1) ? 2 : 0;
    }
    if (first >= 0xE0 && first <= 0xEF) {
        const unsigned least = first == 0xE0 ? 0xA0 : 0x80;
        const unsigned most = first == 0xED ? 0x9F : 0xBF; // not half of a character
        return follows(1, least, most) && follows(2) ? 3 : 0;
    }
    if (first >= 0xF0 && first <= 0xF4) {
        const unsigned least = first == 0xF0 ? 0x90 : 0x80;
        const unsigned most = first == 0xF4 ? 0x8F : 0xBF; // not beyond the last character
        return follows(1, least, most) && follows(2) && follows(3) ? 4 : 0;
    }
    return 0;
}

void appendCharacter(std::string& text, std::uint32_t code) {
    const auto put = [&](std::uint32_t bits) { text.push_back(static_cast<char>(bits)); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

// Whether a number that a double cannot hold is too large for it, rather than too small: where its first
// digit that is not 0 stands, counted from the decimal point.
bool isTooLarge(std::string_view number) {
    std::size_t at = number.starts_with('-') ? 1 : 0;
    std::int64_t place = 0; // of the first digit that is not 0
    bool isFound = false;
    for (; at < number.size() && isDigit(number[at]); ++at) {
        isFound = isFound || number[at] != '0';
        place += isFound;
    }
    if (at < number.size() && number[at] == '.') {
        for (++at; at < number.size() && isDigit(number[at]); ++at) {
            isFound = isFound || number[at] != '0';
            place -= !isFound;
        }
    }
    std::int64_t exponent = 0;
    if (at < number.size()) { // at the exponent
        const bool isNegative = number[++at] == '-';
        at += number[at] == '-' || number[at] == '+';
        constexpr std::int64_t FAR_BEYOND = 1'000'000'000;
        for (; at < number.size(); ++at) {
            exponent = std::min(exponent * 10 + (number[at] - '0'), FAR_BEYOND);
        }
        exponent = isNegative ? -exponent : exponent;
    }
    return place + exponent > 0;
}

// A JSON number: a whole one as the reader of the library types it, and one beyond a double's range as the
// nearest that it holds.
std::optional<Json> numberOf(std::string_view word) {
    std::size_t at = word.starts_with('-') ? 1 : 0;
    const auto digits = [&] {
        const std::size_t first = at;
        while (at < word.size() && isDigit(word[at])) {
            ++at;
        }
        return at > first;
    };
    if (at < word.size() && word[at] == '0') {
        ++at;
    } else if (!digits()) {
        return std::nullopt;
    }
    bool isWhole = true;
    if (at < word.size() && word[at] == '.') {
        ++at;
        if (!digits()) {
            return std::nullopt;
        }
        isWhole = false;
    }
    if (at < word.size() && (word[at] == 'e' || word[at] == 'E')) {
        ++at;
        at += at < word.size() && (word[at] == '+' || word[at] == '-');
        if (!digits()) {
            return std::nullopt;
        }
        isWhole = false;
    }
    if (at != word.size()) {
        return std::nullopt;
    }
    const char* const first = word.data();
    const char* const last = word.data() + word.size();
    if (isWhole) {
        if (word.starts_with('-')) {
            Json::number_integer_t whole = 0;
            if (std::from_chars(first, last, whole).ec == std::errc()) {
                return Json(whole);
            }
        } else {
            Json::number_unsigned_t whole = 0;
            if (std::from_chars(first, last, whole).ec == std::errc()) {
                return Json(whole);
            }
        }
    }
    double number = 0;
    if (std::from_chars(first, last, number).ec == std::errc::result_out_of_range) {
        number = isTooLarge(word) ? std::numeric_limits<double>::max() : 0.0;
        number = word.starts_with('-') ? -number : number;
    }
    return Json(number);
}

// What became of a value that was asked for.
enum class Outcome {
    READ,   // it is there
    LOST,   // it could not be read, but what follows it can
    BROKEN, // the reading stopped, as the brackets are broken there or the text ended
};

struct TooDeep {};

class Reader {
public:
    explicit Reader(std::string_view text) : text(text) {}

    Reading read() {
        if (text.starts_with("\xEF\xBB\xBF")) {
            at = 3;
        }
        skipSpace();
        try {
            Json document;
            Outcome outcome = Outcome::BROKEN;
            if (isEnd()) {
                fault(at, THE_END);
            } else {
                outcome = value(document, true);
            }
            if (outcome == Outcome::READ || document.is_structured()) {
                reading.document = std::move(document);
            }
            if (outcome == Outcome::READ) {
                skipSpace();
                if (!isEnd()) {
                    member.clear();
                    fault(at, MORE);
                }
            }
        } catch (const TooDeep&) {
            return {.document = std::nullopt, .faults = {{at, TOO_DEEP, member}}};
        }
        return std::move(reading);
    }

private:
    bool isEnd() const { return at >= text.size(); }

    void skipSpace() {
        while (at < text.size() && isSpace(text[at])) {
            ++at;
        }
    }

    // Tells the first fault of each member.
    void fault(std::size_t where, const char* what) {
        if (reading.faults.size() < MOST_FAULTS && (member.empty() || !isInMember)) {
            reading.faults.push_back({where, what, member});
        }
        isInMember = true;
    }

    // At an opening bracket: true when the closing one follows at once.
    bool opens(Json& into, Json empty, char closing) {
        if (++depth > DEEPEST) {
            throw TooDeep();
        }
        into = std::move(empty);
        ++at;
        skipSpace();
        return !isEnd() && text[at] == closing && closes() == Outcome::READ;
    }

    // At a closing bracket.
    Outcome closes() {
        ++at;
        --depth;
        return Outcome::READ;
    }

    // At a byte that begins a value.
    Outcome value(Json& into, bool isOutermost = false) {
        switch (text[at]) {
        case '{':
            return object(into, isOutermost);
        case '[':
            return list(into);
        case '"': {
            std::string read;
            const Outcome outcome = wordEnd(string(read));
            if (outcome == Outcome::READ) {
                into = std::move(read);
            }
            return outcome;
        }
        case ',':
        case ':':
        case ']':
        case '}':
            fault(at, OUT_OF_PLACE);
            return Outcome::BROKEN;
        default:
            return word(into);
        }
    }

    // A word that runs on from a text loses it.
    Outcome wordEnd(Outcome outcome) {
        if (outcome == Outcome::BROKEN || isEnd() || endsWord(text[at])) {
            return outcome;
        }
        fault(at, NO_WORD);
        while (at < text.size() && !endsWord(text[at])) {
            ++at;
        }
        return Outcome::LOST;
    }

    // A number, true, false or null.
    Outcome word(Json& into) {
        const std::size_t first = at;
        while (at < text.size() && !endsWord(text[at])) {
            ++at;
        }
        const std::string_view read = text.substr(first, at - first);
        if (read == "true" || read == "false" || read == "null") {
            into = read == "true" ? Json(true) : read == "false" ? Json(false) : Json();
            return Outcome::READ;
        }
        if (isEnd() && depth > 0) { // it may be what is left of a longer one
            fault(first, THE_END);
            return Outcome::BROKEN;
        }
        if (auto number = numberOf(read)) {
            into = std::move(*number);
            return Outcome::READ;
        }
        fault(first, read.front() == '-' || isDigit(read.front()) ? NO_NUMBER : NO_WORD);
        return Outcome::LOST;
    }

    // The four hexadecimal digits of an escape.
    std::optional<std::uint32_t> hexAt(std::size_t where) const {
        if (where + 4 > text.size()) {
            return std::nullopt;
        }
        std::uint32_t code = 0;
        for (const char c : text.substr(where, 4)) {
            const char lower = static_cast<char>(c | 0x20);
            if (!isDigit(c) && (lower < 'a' || lower > 'f')) {
                return std::nullopt;
            }
            code = code * 16 + static_cast<std::uint32_t>(isDigit(c) ? c - '0' : lower - 'a' + 10);
        }
        return code;
    }

    // At the backslash: puts the character that it escapes, and answers whether it was one.
    bool escape(std::string& into) {
        const char kind = text[at + 1];
        const char* const simple = "\"\"\\\\//b\bf\fn\nr\rt\t";
        for (const char* pair = simple; *pair; pair += 2) {
            if (kind == *pair) {
                into.push_back(pair[1]);
                at += 2;
                return true;
            }
        }
        if (kind != 'u') {
            fault(at, NO_ESCAPE);
            at += 1;
            return false;
        }
        const auto code = hexAt(at + 2);
        if (!code) {
            fault(at, NO_ESCAPE);
            at += 2;
            return false;
        }
        const std::size_t first = at;
        at += 6;
        if (*code >= 0xD800 && *code <= 0xDBFF) {
            const auto low = text.substr(at, 2) == "\\u" ? hexAt(at + 2) : std::nullopt;
            if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                appendCharacter(into, 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00));
                at += 6;
                return true;
            }
        }
        if (*code >= 0xD800 && *code <= 0xDFFF) {
            fault(first, HALF);
            return false;
        }
        appendCharacter(into, *code);
        return true;
    }

    // At the opening quote. A text that cannot be read is passed over as far as its closing quote.
    Outcome string(std::string& into) {
        const std::size_t opening = at++;
        bool isSound = true;
        while (true) {
            const std::size_t first = at;
            while (at < text.size()) {
                const auto byte = static_cast<unsigned char>(text[at]);
                if (byte == '"' || byte == '\\' || byte < 0x20 || byte >= 0x80) {
                    break;
                }
                ++at;
            }
            into.append(text.data() + first, at - first);
            if (isEnd() || (text[at] == '\\' && at + 1 == text.size())) {
                fault(opening, THE_END);
                return Outcome::BROKEN;
            }
            const auto byte = static_cast<unsigned char>(text[at]);
            if (byte == '"') {
                ++at;
                return isSound ? Outcome::READ : Outcome::LOST;
            }
            if (byte == '\\') {
                isSound = escape(into) && isSound;
            } else if (byte < 0x20) {
                fault(at++, CONTROL);
                isSound = false;
            } else if (const std::size_t length = characterLength(text, at)) {
                into.append(text.data() + at, length);
                at += length;
            } else {
                fault(at++, NO_UTF8);
                isSound = false;
            }
        }
    }

    // Where a list or an object may end, after its opening bracket or a comma: what its reading comes to at
    // the end of the text or at its closing bracket, or nothing when a value or member is next.
    std::optional<Outcome> endsAt(char closing) {
        skipSpace();
        if (isEnd()) {
            fault(at, THE_END);
            return Outcome::BROKEN;
        }
        if (text[at] == closing) {
            reading.isStrict = false;
            return closes();
        }
        return std::nullopt;
    }

    // At the opening bracket.
    Outcome list(Json& into) {
        if (opens(into, Json::array(), ']')) {
            return Outcome::READ;
        }
        while (true) {
            if (const std::optional<Outcome> ending = endsAt(']')) {
                return *ending;
            }
            if (text[at] == ',') {
                fault(at++, MISSING);
                into.push_back(nullptr);
                continue;
            }
            Json element;
            const Outcome outcome = value(element);
            if (outcome == Outcome::BROKEN) {
                if (element.is_structured()) {
                    into.push_back(std::move(element));
                }
                return outcome;
            }
            into.push_back(std::move(element)); // null in place of a value lost
            if (const Outcome next = afterValue(']'); next != Outcome::LOST) {
                return next;
            }
        }
    }

    // After a value: LOST when another follows.
    Outcome afterValue(char closing) {
        skipSpace();
        if (isEnd()) {
            fault(at, THE_END);
            return Outcome::BROKEN;
        }
        if (text[at] == ',') {
            ++at;
            return Outcome::LOST;
        }
        if (text[at] == closing) {
            return closes();
        }
        fault(at, OUT_OF_PLACE);
        return Outcome::BROKEN;
    }

    // At the opening bracket. Where the brackets of the store's own object are broken, the reading picks up
    // at the next line that begins with a quote, as each of its members begins a line.
    Outcome object(Json& into, bool isOutermost = false) {
        if (opens(into, Json::object(), '}')) {
            return Outcome::READ;
        }
        while (true) {
            const std::size_t begins = at;
            if (isOutermost) {
                member.clear();
                isInMember = false;
            }
            const Outcome outcome = objectMember(into, isOutermost ? &member : nullptr);
            if (outcome == Outcome::BROKEN && isOutermost) {
                if (const std::size_t next = text.find("\n\"", begins + 1); next != std::string_view::npos) {
                    at = next + 1;
                    depth = 1;
                    continue;
                }
            }
            if (outcome != Outcome::LOST) {
                if (isOutermost) {
                    member.clear();
                }
                return outcome;
            }
        }
    }

    // Reads one member, or the closing bracket after a comma: LOST when another member follows.
    Outcome objectMember(Json& into, std::string* name = nullptr) {
        if (const std::optional<Outcome> ending = endsAt('}')) {
            return *ending;
        }
        if (text[at] == ',') {
            fault(at++, MISSING);
            return Outcome::LOST;
        }
        if (text[at] != '"') {
            fault(at, OUT_OF_PLACE);
            return Outcome::BROKEN;
        }
        std::string key;
        const Outcome keyOutcome = string(key);
        if (keyOutcome == Outcome::BROKEN) {
            return keyOutcome;
        }
        if (name) {
            *name = keyOutcome == Outcome::READ ? key : "";
        }
        skipSpace();
        if (isEnd()) {
            fault(at, THE_END);
            return Outcome::BROKEN;
        }
        if (text[at] != ':') {
            fault(at, OUT_OF_PLACE);
            return Outcome::BROKEN;
        }
        ++at;
        skipSpace();
        if (isEnd()) {
            fault(at, THE_END);
            return Outcome::BROKEN;
        }
        if (text[at] == ',' || text[at] == '}') {
            fault(at, MISSING);
        } else {
            Json element;
            const Outcome outcome = value(element);
            const bool isKept =
                keyOutcome == Outcome::READ &&
                (outcome == Outcome::READ || (outcome == Outcome::BROKEN && element.is_structured()));
            if (isKept) {
                into[std::move(key)] = std::move(element);
            }
            if (outcome == Outcome::BROKEN) {
                return outcome;
            }
            if (name && outcome == Outcome::READ) { // what comes after a whole value is not within it
                name->clear();
            }
        }
        return afterValue('}');
    }

    std::string_view text;
    std::size_t at = 0;
    int depth = 0;
    std::string member;      // of the outermost object, being read
    bool isInMember = false; // and a fault within it already told
    Reading reading;
};

} // namespace

bool Fault::isCut() const {
    return what == THE_END;
}

Reading read(std::string_view text) {
    return Reader(text).read();
}

} // namespace zorvane::SaveReader
