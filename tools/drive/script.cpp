// The driver's script language, which docs/scripts.md describes.
#include "drive/driver.hpp"
#include "drive/numbers.hpp"
#include "drive/sightings.hpp"
#include "platform/platform_error.hpp"
#include "runtime/clip.hpp"
#include "state/ids.hpp"

#include <nlohmann/json.hpp>

#include <sstream>

namespace zorvane {

namespace {

constexpr std::string_view BLANKS = " \t\r";
constexpr int MAX_COUNT = 1'000'000'000;

// All-blank text comes out empty: the clamp keeps remove_prefix within the text, and on the empty
// remainder find_last_not_of answers npos, which plus one wraps round to 0.
std::string_view trimmed(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(BLANKS), text.size()));
    return text.substr(0, text.find_last_not_of(BLANKS) + 1);
}

// After a command, a comment's sign stands between blanks, so that a text may still be "#1".
std::string_view withoutComment(std::string_view line) {
    // Trimming comes first, so that an indented "#" still makes the whole line a comment. Where "
    // # " is absent, find answers npos and substr keeps everything; "wait 5 # rest" becomes "wait
    // 5".
    line = trimmed(line);
    return line.starts_with('#') ? "" : trimmed(line.substr(0, line.find(" # ")));
}

// One line, read from left to right.
class Words {
public:
    // The line has to come trimmed. A blank at its front would make peek answer an empty word, and
    // next would then report a missing word although more follow.
    explicit Words(std::string_view line) : unread(line) {}

    bool isFinished() const { return unread.empty(); }
    std::string_view peek() const { return unread.substr(0, unread.find_first_of(BLANKS)); }
    std::string_view rest() { return std::exchange(unread, ""); }

    // The word is a view into the line and no copy, so it lasts only as long as the line's text.
    // `wanted` is used for the error alone.
    std::string_view next(std::string_view wanted) {
        const std::string_view word = peek();
        if (word.empty()) {
            throw UsageError("expected " + std::string(wanted));
        }
        // Trimming again restores the rule that the unread part starts with a word or is empty,
        // which peek and isFinished rely on.
        unread = trimmed(unread.substr(word.size()));
        return word;
    }

    double number() {
        if (const auto value = parseNumber(next("a number"))) {
            return *value;
        }
        throw UsageError("expected a number");
    }

    // Both bounds are allowed. Parsing as an int refuses "2.5" and "1e3", since the parse stops
    // before the end of the word, and also whole numbers too large for an int.
    int count(int least = 0, int most = MAX_COUNT) {
        const std::string wanted =
            "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
        if (const auto value = parseNumber<int>(next(wanted)); value && *value >= least && *value <= most) {
            return *value;
        }
        throw UsageError("expected " + wanted);
    }

    // The braces matter: a braced list is evaluated from left to right, so x is read before y.
    // Arguments in parentheses have no such order.
    Point point() { return {number(), number()}; }

    // Answers the word's place among the choices.
    std::size_t oneOf(std::initializer_list<std::string_view> choices) {
        std::string wanted = "one of:";
        for (const std::string_view choice : choices) {
            wanted.append(" ").append(choice);
        }
        const auto found = std::ranges::find(choices, next(wanted));
        if (found == choices.end()) {
            throw UsageError("expected " + wanted);
        }
        return found - choices.begin();
    }

private:
    std::string_view unread;
};

// VALUE OP X
class Condition {
public:
    // Everything after the operator is the wanted text, blanks included. It may be empty, so
    // "expect popup ==" holds while no title is there to read. A wanted text that is no number is
    // refused here for the four ordering operators, before the script line does anything.
    explicit Condition(Words& words)
        : name(words.next("a value")),
          comparison(static_cast<Comparison>(words.oneOf({"==", "!=", "<", "<=", ">", ">="}))),
          wanted(words.rest()) {
        if (comparison != EQUAL && comparison != UNEQUAL && !parseNumber(wanted)) {
            throw UsageError("only numbers can be ordered");
        }
    }

    // Compares as numbers if both sides are numbers, so that "7" equals "7.0", and as exact text
    // otherwise. Texts that differ are unordered, which makes != true and the other five false: a
    // value of "abc" is neither below nor above 5.
    bool holdsFor(const Driver& driver) const {
        const std::string actual = driver.value(name);
        const auto left = parseNumber(actual);
        const auto right = parseNumber(wanted);
        const std::partial_ordering order = left && right      ? *left <=> *right
                                            : actual == wanted ? std::partial_ordering::equivalent
                                                               : std::partial_ordering::unordered;
        // The outcomes stand in the order of Comparison, which is their index.
        const std::array outcomes{order == 0, order != 0, (order < 0), order <= 0, (order > 0), order >= 0};
        return outcomes[comparison];
    }

    // Gives the condition up to `withinTicks` to come true. The value in the message is read anew
    // after the wait, so it shows what the game ended with.
    void require(Driver& driver, int withinTicks) const {
        if (!driver.until([&] { return holdsFor(driver); }, withinTicks)) {
            throw CheckFailed("failed with " + name + '=' + driver.value(name));
        }
    }

private:
    // The order has to match both the operators listed in the constructor, whose place is cast to
    // this type, and the outcomes in holdsFor. "<=" is at place 3 of the list, hence AT_MOST.
    enum Comparison { EQUAL, UNEQUAL, LESS, AT_MOST, MORE, AT_LEAST };

    // Fields are initialised in the order they are declared, and each initialiser takes words off
    // the line. Moving one of these would read the line in the wrong order.
    std::string name;
    Comparison comparison;
    std::string wanted;
};

Key keyNamed(std::string_view word) {
    static const std::map<std::string, Key> keys{
        {"left", Key::Left},  {"a", Key::Left},    {"right", Key::Right}, {"d", Key::Right},
        {"up", Key::Up},      {"w", Key::Up},      {"down", Key::Down},   {"s", Key::Down},
        {"shift", Key::Dash}, {"dash", Key::Dash}, {"space", Key::Jump},  {"jump", Key::Jump}};
    std::string name(word);
    // Letters go through unsigned char because tolower is undefined for negative values, which a
    // plain char may hold.
    std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    if (!keys.contains(name)) {
        throw UsageError("expected one of: left right up down w a s d shift space");
    }
    return keys.at(name);
}

// Writes one JSON object per line, back to front, then an empty line by which a reader knows that
// the tree is complete. Objects that are no clips report frame 1.
void printTree(std::ostream& out) {
    // Keeps one decimal: 12.34 becomes 123.4, is rounded to 123 and ends as 12.3.
    const auto rounded = [](double points) { return std::round(points * 10) / 10; };
    for (const Sighting& sighting : sightings()) {
        const auto* clip = dynamic_cast<const Clip*>(sighting.object);
        const Rect box = sighting.object->stageBounds();
        nlohmann::ordered_json line{
            {"path", sighting.path},
            {"frame", clip ? clip->currentFrame() : 1},
            {"bounds", {rounded(box.x), rounded(box.y), rounded(box.width), rounded(box.height)}}};
        if (const auto* field = dynamic_cast<const TextField*>(sighting.object)) {
            line["text"] = field->text();
        }
        // Text that is not valid UTF-8 gets replacement characters; by default dump would throw
        // and cut the tree short.
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    }
    out << '\n';
}

using Action = std::function<void()>;

Action readTap(Driver& driver, Words& words) {
    // Peeking leaves the word unread, so that point can still take both numbers. A first word that
    // is a number always means a point: "tap 5" fails for want of a second number and is not tried
    // as a path.
    if (parseNumber(words.peek())) {
        return [&driver, point = words.point()] { driver.tap(point); };
    }
    return [&driver, path = words.next("a path or a point")] { driver.tap(path); };
}

Action readGrant(Driver& driver, Words& words) {
    // The cases are the places of the choices in this list.
    switch (words.oneOf({"coins", "stars", "all"})) {
    case 0:
        return [&driver, amount = words.count()] { driver.grantCoins(amount); };
    case 1:
        return [&driver, amount = words.count()] { driver.grantStars(amount); };
    default:
        return [&driver] { driver.grantAll(); };
    }
}

Action readLaunch(Driver& driver, Words& words) {
    if (words.oneOf({"minigame", "challenge"}) == 0) {
        return [&driver, id = words.count(1, TOTAL_MINIGAMES)] { driver.launchMinigame(id); };
    }
    return [&driver, id = words.count(1, TOTAL_CHALLENGES)] { driver.launchChallenge(id); };
}

// Reading comes before doing, so that a line with a mistake in it does nothing at all.
Action readCommand(Driver& driver, Words& words, std::ostream& out) {
    const std::string_view command = words.next("a command");
    if (command == "wait") {
        return [&driver, ticks = words.count()] { driver.wait(ticks); };
    }
    if (command == "tap") {
        return readTap(driver, words);
    }
    if (command == "down" || command == "move") {
        const auto touch = command == "down" ? &Driver::press : &Driver::move;
        const int finger = words.count();
        return [&driver, touch, finger, point = words.point()] { (driver.*touch)(finger, point); };
    }
    if (command == "up") {
        return [&driver, finger = words.count()] { driver.release(finger); };
    }
    if (command == "key") {
        const bool isDown = words.oneOf({"down", "up"}) == 0;
        return [&driver, isDown, key = keyNamed(words.next("a key"))] { driver.setKey(key, isDown); };
    }
    if (command == "tilt") {
        return [&driver, acceleration = words.number()] { driver.tilt(acceleration); };
    }
    if (command == "activate" || command == "deactivate") {
        return [&driver, command] { driver.setActive(command == "activate"); };
    }
    if (command == "clock") {
        // Negative counts are allowed, so the date can be moved back as well as forward.
        return [&driver, time = std::chrono::seconds(words.count(-MAX_COUNT))] { driver.advanceDate(time); };
    }
    if (command == "print") {
        return [&, name = words.next("a value")] {
            out << std::string(name) + '=' + driver.value(name) << '\n';
        };
    }
    if (command == "expect" || command == "until") {
        // With 0 ticks "expect" asks for the condition at once, while "until" lets the game run on
        // for it.
        const int ticks = command == "until" ? Driver::PATIENCE_TICKS : 0;
        return [&driver, ticks, condition = Condition(words)] { condition.require(driver, ticks); };
    }
    if (command == "tree") {
        return [&out] { printTree(out); };
    }
    if (command == "shot") {
        return [&driver, file = words.next("a file name")] { driver.saveShot(file); };
    }
    if (command == "monkey") {
        return [&driver, ticks = words.count()] { driver.monkey(ticks); };
    }
    if (command == "home") {
        return [&driver] { driver.goHome(); };
    }
    if (command == "grant") {
        return readGrant(driver, words);
    }
    if (command == "launch") {
        return readLaunch(driver, words);
    }
    throw UsageError("there is no such command");
}

// The action may hold views into `line` and a reference to `out`, so it is run here and not kept.
// Words left over are refused before it runs. The flush lets whoever reads the output see this
// line's answer before the next line starts.
void runLine(Driver& driver, std::string_view line, std::ostream& out) {
    Words words(line);
    const Action action = readCommand(driver, words, out);
    if (!words.isFinished()) {
        throw UsageError("did not expect \"" + std::string(words.rest()) + '"');
    }
    action();
    out.flush();
}

} // namespace

void Driver::run(std::istream& script, std::ostream& out) {
    std::string text;
    // Skipped lines count too, so that the number in a message is the one an editor shows.
    for (int number = 1; std::getline(script, text); ++number) {
        const std::string_view line = withoutComment(text);
        if (line.empty()) {
            continue;
        }
        const std::string place = "line " + std::to_string(number) + " (" + std::string(line) + "): ";
        // The first line that fails ends the script. A UsageError keeps its type, so callers can
        // tell a mistake in the script from a game that misbehaves; whatever other standard
        // exception arises becomes a CheckFailed. Handlers are tried in order, so the narrower one
        // stands first.
        try {
            runLine(*this, line, out);
        } catch (const UsageError& error) {
            throw UsageError(place + error.what());
        } catch (const std::exception& error) {
            throw CheckFailed(place + error.what());
        }
    }
}

// The output is handed over only if every line succeeds; when one throws, what was printed before
// it is lost with the stream.
std::string Driver::run(const std::string& lines) {
    std::istringstream script(lines);
    std::ostringstream out;
    run(script, out);
    return out.str();
}

} // namespace zorvane
