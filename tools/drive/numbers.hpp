// Numbers as scripts write them.
#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace zorvane {

// Nothing unless the whole text is one finite number of that type.
template <class Number = double>
std::optional<Number> parseNumber(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

} // namespace zorvane
