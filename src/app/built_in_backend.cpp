/*
 * Starts a backend inside the app when the settings name no address, and writes its address and
 * ids into them for whoever reads them afterwards.
 */
#include "app/built_in_backend.hpp"

#include "platform/clock.hpp"
#include "platform/device.hpp"
#include "platform/settings.hpp"

namespace zorvane {

// The caller owns the result. A second call returns null once the first has filled in the address.
std::unique_ptr<Backend> startBuiltInBackend() {
    Settings& settings = Settings::current();
    if (!settings.backendUrl.empty()) {
        return nullptr;
    }
    const Device& device = Device::current();
    auto backend = std::make_unique<Backend>(Backend::Options{
        .dataDirectory = device.storageDirectory / "backend",
        .songsDirectory = device.applicationDirectory / "Songs",
        .now = Clock::now,
    });
    settings.backendUrl = backend->address();
    settings.backendApplicationId = backend->applicationId();
    settings.backendSecretKey = backend->secretKey();
    return backend;
}

} // namespace zorvane
