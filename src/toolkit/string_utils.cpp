/*
 * Converts between numbers and display text with small functions that keep no state.
 */
#include "toolkit/string_utils.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zorvane::StringUtils {

namespace {

constexpr int GROUP = 3; // digits

} // namespace

int getNumericSuffix(std::string_view name) {
    // Takes the digits at the end: "btn12" gives 12. For a name of digits alone the search returns
    // `npos`, and adding 1 wraps it to 0, the whole name. With no digits, or a number too large
    // for an int, `from_chars` leaves the 0.
    const std::string_view digits = name.substr(name.find_last_not_of("0123456789") + 1);
    int number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string insertZeroes(int number, int width) {
    std::string text = std::to_string(number);
    // The minus stays in front and counts towards the width: -5 at width 4 becomes "-005".
    return text.insert(number < 0 ? 1 : 0, std::max(0, width - static_cast<int>(text.size())), '0');
}

std::string toClockFormat(int seconds) {
    // Hours do not wrap at a day: 90000 seconds show 25 of them.
    return insertZeroes(seconds / 3600) + ":" + insertZeroes(seconds / 60 % 60) + ":" +
           insertZeroes(seconds % 60);
}

std::string toUpperCase(std::string_view text) {
    std::string upper;
    for (const char letter : text) {
        // Only the letters a to z change; other bytes, such as those of accented letters in UTF-8,
        // pass through.
        upper += letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    }
    return upper;
}

std::string insertSpacing(int number, std::string_view separator) {
    std::string text = std::to_string(number);
    const int firstDigit = number < 0 ? 1 : 0;
    // Works from the right, so insertions leave the positions still to come valid. 1234567 is
    // split at 4 and then at 1; -123456 only at 4, as no separator may follow the minus.
    for (auto at = std::ssize(text) - GROUP; at > firstDigit; at -= GROUP) {
        text.insert(at, separator);
    }
    return text;
}

std::string toKFormat(int number, int maxLength) {
    const std::string text = std::to_string(number);
    // Cuts off rather than rounds: 12999 with a `maxLength` of 4 gives "12K".
    return std::ssize(text) > maxLength ? std::to_string(number / 1000) + "K" : text;
}

std::string toPercent(double fraction) {
    return std::to_string(std::lround(fraction * 100)) + "%";
}

std::string parseAndroidVersionNumber(std::string_view version) {
    std::string digits;
    // Each dot fills the digits so far up to a multiple of three while the budget lasts. "4.0.3"
    // has a budget of 4: "4" grows to "400", "4000" to "400000", and the result is "4000003".
    // Beyond nine characters nothing is filled.
    auto zeroBudget = 2 * GROUP - (std::ssize(version) - GROUP);
    for (const char character : version) {
        if (character != '.') {
            digits += character;
            continue;
        }
        for (; digits.size() % GROUP != 0 && zeroBudget > 0; --zeroBudget) {
            digits += '0';
        }
    }
    return digits;
}

} // namespace zorvane::StringUtils
