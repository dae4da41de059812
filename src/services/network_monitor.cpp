#include "services/network_monitor.hpp"

#include "platform/http.hpp"
#include "platform/settings.hpp"

namespace zorvane::NetworkMonitor {

void init(Callback<> onConnected) {
    connectionStatus = UNCHECKED;
    Http::send({.url = Settings::current().probeAddress()}, [onConnected](const Http::Reply& reply) {
        // Even an error page has come over the network.
        connectionStatus = reply.status != 0 ? CONNECTED : NOT_CONNECTED;
        if (connectionStatus == CONNECTED) {
            onConnected();
        }
    });
}

} // namespace zorvane::NetworkMonitor
