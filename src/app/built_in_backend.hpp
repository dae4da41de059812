// The backend that the game runs for itself when the settings name no other.
#pragma once

#include "backend/backend.hpp"

#include <memory>

namespace zorvane {

// Starts it on a free loopback port, with its files in the storage folder and the game's clock, and points
// `Settings::current()` at it. Answers null when the settings already hold an address.
std::unique_ptr<Backend> startBuiltInBackend();

} // namespace zorvane
