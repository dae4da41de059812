// A date as the cloud record writes it: "Sat Mar 7 18:05:09 GMT-0300 2015".
#pragma once

#include "platform/clock.hpp"

#include <optional>
#include <string>

namespace zorvane::DateText {

// In the device's time zone, to the second.
std::string write(Date date);
std::optional<Date> read(const std::string& text);

} // namespace zorvane::DateText
