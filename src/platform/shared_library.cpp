#include "platform/shared_library.hpp"

#include "platform/platform_error.hpp"

#include <dlfcn.h>

namespace zorvane {

namespace {

std::string lastError() {
    const char* error = ::dlerror();
    return error ? error : "unknown error";
}

} // namespace

SharedLibrary::SharedLibrary(const std::string& soname)
    : soname(soname), handle(::dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle) {
        throw PlatformError("cannot load " + soname + ": " + lastError());
    }
}

void* SharedLibrary::address(const std::string& name) const {
    ::dlerror();
    void* found = ::dlsym(handle, name.c_str());
    if (!found) {
        throw PlatformError(soname + " has no function " + name + ": " + lastError());
    }
    return found;
}

} // namespace zorvane
