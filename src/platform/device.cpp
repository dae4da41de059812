/*
 * Makes the shared device on first use and finds the program's folder through Linux's link to the
 * running executable.
 */
#include "platform/device.hpp"

namespace zorvane {

bool Device::isDesktop() const {
    return os.find("Windows") != os.npos || os.find("Mac OS") != os.npos;
}

Device& Device::current() {
    static Device device = [] {
        Device defaults;
        defaults.applicationDirectory = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        return defaults;
    }();
    return device;
}

} // namespace zorvane
