// Answers one question, once: can the device reach the network now?
#pragma once

#include "runtime/callback.hpp"

namespace zorvane::NetworkMonitor {

enum Status { UNCHECKED, CONNECTED, NOT_CONNECTED };

inline Status connectionStatus = UNCHECKED;

// Probes the address in the settings, and calls `onConnected` if its host takes a connection.
void init(Callback<> onConnected = {});

} // namespace zorvane::NetworkMonitor
