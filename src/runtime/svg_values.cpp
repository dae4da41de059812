/*
 * Turns the text of SVG attributes into numbers, points, boxes, matrices, colours and frame flags.
 * Text is cut by split and read by numbers; the readers of numbers, points, boxes and transforms
 * rest on these two and then check how many values came out. Empty text gives a default or
 * nothing, except that frames refuses it. A malformed colour gives nothing where the other readers
 * throw.
 */
#include "runtime/svg_values.hpp"

#include "runtime/art_error.hpp"

#include <charconv>
#include <string>

namespace zorvane::svg {

namespace {

constexpr int MAX_FRAMES = 10000;

[[noreturn]] void reject(std::string_view text, std::string_view expected) {
    throw ArtError('"' + std::string(text) + "\" is not " + std::string(expected));
}

// Name and count are matched together, so a known name with a wrong count is refused just like an
// unknown name.
Matrix transformStep(std::string_view name, const std::vector<double>& values) {
    const std::size_t count = values.size();
    if (name == "translate" && (count == 1 || count == 2)) {
        return Matrix::translation(values[0], count == 2 ? values[1] : 0);
    }
    // With a single value, front and back are the same element, so both axes get the same factor.
    if (name == "scale" && (count == 1 || count == 2)) {
        return Matrix::scaling(values.front(), values.back());
    }
    if (name == "rotate" && count == 1) {
        return Matrix::rotation(values[0]);
    }
    // The rightmost factor acts first: the centre moves to the origin, the turn happens there, and
    // the centre moves back.
    if (name == "rotate" && count == 3) {
        return Matrix::translation(values[1], values[2]) * Matrix::rotation(values[0]) *
               Matrix::translation(-values[1], -values[2]);
    }
    if (name == "matrix" && count == 6) {
        return {values[0], values[1], values[2], values[3], values[4], values[5]};
    }
    reject(name, "a transform that can place a child");
}

} // namespace

std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = text.find_first_not_of(separators); start != std::string_view::npos;) {
        // For the last piece this is npos: substr then takes the whole rest, and the next search
        // finds nothing, which ends the loop.
        const std::size_t end = text.find_first_of(separators, start);
        pieces.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::vector<double> numbers(std::string_view text) {
    std::vector<double> values;
    // A plus is a separator because from_chars accepts no leading plus.
    for (std::string_view rest : split(text, " ,+\t\r\n")) {
        while (!rest.empty() && rest != "px") { // "1-2" is two numbers
            const auto [end, error] = std::from_chars(rest.begin(), rest.end(), values.emplace_back());
            if (error != std::errc{}) {
                reject(text, "a list of numbers");
            }
            rest = {end, rest.end()};
        }
    }
    return values;
}

double number(std::string_view text, double whenEmpty) {
    const auto values = numbers(text);
    if (values.size() > 1) {
        reject(text, "a number");
    }
    return values.empty() ? whenEmpty : values[0];
}

Point point(std::string_view text) {
    const auto values = numbers(text);
    if (!values.empty() && values.size() != 2) {
        reject(text, "a point");
    }
    return values.empty() ? Point{} : Point{values[0], values[1]};
}

std::optional<Rect> box(std::string_view text) {
    const auto values = numbers(text);
    if (values.empty()) {
        return std::nullopt;
    }
    if (values.size() != 4) {
        reject(text, "a box");
    }
    return Rect{values[0], values[1], values[2], values[3]};
}

Matrix transform(std::string_view text) {
    Matrix result;
    // Steps multiply from left to right, so the last one acts on a point first: "translate(10,5)
    // scale(2)" takes (1,1) to (12,7).
    for (const std::string_view step : split(text, ")")) {
        const std::size_t open = step.find('(');
        const auto words = split(step.substr(0, open), " ,\t\r\n");
        if (words.size() == 1 && open != std::string_view::npos) {
            result = result * transformStep(words[0], numbers(step.substr(open + 1)));
        } else if (!words.empty()) {
            reject(text, "a transform");
        }
    }
    return result;
}

std::optional<Color> color(std::string_view text) {
    Color value = 0;
    if ((text.size() != 4 && text.size() != 7) || text[0] != '#' ||
        std::from_chars(text.begin() + 1, text.end(), value, 16).ptr != text.end()) {
        return std::nullopt;
    }
    // The short form doubles each digit: 0xABC is spread to 0xA0B0C, and times 0x11 that is
    // 0xAABBCC.
    return text.size() == 7 ? value : ((value & 0xF00) << 8 | (value & 0x0F0) << 4 | (value & 0x00F)) * 0x11;
}

std::vector<bool> frames(std::string_view text) {
    std::vector<bool> flags;
    for (const std::string_view range : split(text, ", ")) {
        const auto ends = split(range, "-");
        const double first = ends.empty() ? 0 : number(ends.front());
        const double last = ends.empty() ? 0 : number(ends.back());
        // Put as a negation so that a NaN, which from_chars can read, fails as well. A lone number
        // is both ends of its range.
        if (!(first >= 1 && last >= first && last <= MAX_FRAMES) || ends.size() > 2) {
            reject(text, "a list of frames");
        }
        // For "2-6,9" the flags grow to 7 and then to 10. Flag 0 stays false, and the size less
        // one is the highest frame.
        flags.resize(std::max(flags.size(), static_cast<std::size_t>(last) + 1));
        std::fill(flags.begin() + static_cast<int>(first), flags.begin() + static_cast<int>(last) + 1, true);
    }
    if (flags.empty()) {
        reject(text, "a list of frames");
    }
    return flags;
}

} // namespace zorvane::svg
