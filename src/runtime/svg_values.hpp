// Readers for the values of SVG attributes. A malformed value is an `ArtError`.
#pragma once

#include "platform/geometry.hpp"
#include "platform/image.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace zorvane::svg {

// The pieces between any of the separators, without the empty ones.
std::vector<std::string_view> split(std::string_view text, std::string_view separators);

double number(std::string_view text, double whenEmpty = 0);
std::vector<double> numbers(std::string_view text);
Point point(std::string_view text);
std::optional<Rect> box(std::string_view text);
Matrix transform(std::string_view text);
// "#rgb" or "#rrggbb"; none for anything else.
std::optional<Color> color(std::string_view text);
// "2-6,9" as flags by frame number.
std::vector<bool> frames(std::string_view text);

} // namespace zorvane::svg
