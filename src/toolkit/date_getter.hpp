// The date from the internet time service, which changing the device's clock cannot move.
#pragma once

#include "platform/clock.hpp"
#include "runtime/callback.hpp"

#include <optional>
#include <string>

namespace zorvane::DateGetter {

// The date of the last answered fetch. Its year is always 2015, as is that of every date saved from it.
inline std::optional<Date> lastFetchedDate;

// Exactly one of the two is called later. A reply that cannot be read gives the device's date.
void fetch(Callback<> onDone = nullptr, Callback<> onError = nullptr);

std::optional<Date> parseReply(const std::string& body);

} // namespace zorvane::DateGetter
