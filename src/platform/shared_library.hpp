// A library opened while the game runs rather than by the loader as it starts, so that the first picture
// does not wait for it.
//
//     const SharedLibrary library("libcurl.so.4");
//     const auto init = library.function<decltype(&curl_global_init)>("curl_global_init");
#pragma once

#include <string>

namespace zorvane {

class SharedLibrary {
public:
    // Throws PlatformError when the library or one that it needs is missing.
    explicit SharedLibrary(const std::string& soname);

    // Throws PlatformError when the library has no such function.
    template <class Pointer>
    Pointer function(const std::string& name) const {
        return reinterpret_cast<Pointer>(address(name));
    }

private:
    void* address(const std::string& name) const;

    std::string soname;
    // Never closed: the libraries that the game opens register exit handlers, which would then run code that
    // is no longer mapped.
    void* handle;
};

} // namespace zorvane
