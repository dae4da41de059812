/*
 * Probes the configured address and records the outcome in connectionStatus before telling the
 * caller.
 */
#include "services/network_monitor.hpp"

#include "platform/http.hpp"
#include "platform/settings.hpp"

namespace zorvane::NetworkMonitor {

void init(Callback<> onConnected) {
    connectionStatus = UNCHECKED;
    // The callback is captured by copy, so it stays valid if the answer comes after init returns.
    Http::reach(Settings::current().probeAddress(), [onConnected](bool reached) {
        connectionStatus = reached ? CONNECTED : NOT_CONNECTED;
        if (connectionStatus == CONNECTED) {
            onConnected();
        }
    });
}

} // namespace zorvane::NetworkMonitor
