#include "platform/shared_library.hpp"

#include "platform/platform_error.hpp"

#include <dlfcn.h>

#include <filesystem>

namespace zorvane {

namespace {

// What the loader says of `soname`, which it begins with the file's name or path: "no such file" for the
// usual missing library, and the name of a library that it needs should that be the one at fault.
std::string whyNot(const std::string& soname) {
    const char* said = ::dlerror();
    std::string error = said ? said : "unknown error";
    const auto colon = error.find(": ");
    std::string culprit;
    if (colon != std::string::npos) {
        culprit = std::filesystem::path(error.substr(0, colon)).filename();
        error.erase(0, colon + 2);
    }
    if (error == "cannot open shared object file: No such file or directory") {
        error = "no such file";
    }
    if (culprit.empty() || culprit == std::filesystem::path(soname).filename()) {
        return error;
    }
    return "it needs " + culprit + ": " + error;
}

} // namespace

SharedLibrary::SharedLibrary(const std::string& soname)
    : soname(soname), handle(::dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle) {
        throw PlatformError("cannot load " + soname + " (" + whyNot(soname) + ")");
    }
}

void* SharedLibrary::address(const std::string& name) const {
    ::dlerror();
    void* found = ::dlsym(handle, name.c_str());
    if (!found) {
        throw PlatformError(soname + " has no function " + name);
    }
    return found;
}

} // namespace zorvane
