// Libraries opened while the game runs rather than by the loader as it starts, so that the first picture
// does not wait for them.
//
//     struct Curl {
//         SharedLibrary library{"libcurl.so.4"};
//         decltype(&curl_easy_init) easy_init =
//         library.function<decltype(&curl_easy_init)>("curl_easy_init");
//     };
//     LaterLibrary<Curl> curl("plays offline");
//     if (const Curl* functions = curl.load()) { ... }
#pragma once

#include "platform/log.hpp"

#include <chrono>
#include <exception>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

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

// The one place that says whether a library that the game can do without is there. `Functions` opens it and
// looks up what the game calls, and throws PlatformError when it cannot. It is loaded once, on a thread of
// its own or by the first that needs it; should it be missing, one line says so and what the game does
// without.
template <class Functions>
class LaterLibrary {
public:
    // `withoutIt` ends "so the game ...": "plays offline".
    explicit LaterLibrary(std::string withoutIt) : withoutIt(std::move(withoutIt)) {}
    LaterLibrary(const LaterLibrary&) = delete;
    LaterLibrary& operator=(const LaterLibrary&) = delete;

    // Loads it on a thread of its own, which is joined as the program ends, unless it has been asked for.
    void startLoading() {
        std::call_once(started, [&] { loader = std::jthread([&] { loading(); }); });
    }

    // Waits for it, and loads it on this thread unless it is loading already. Null when it is missing.
    const Functions* load() {
        std::call_once(started, [&] { loading(); });
        return loaded.get();
    }

    // The same, but answers nothing rather than wait for the thread that `startLoading` started.
    std::optional<const Functions*> loadUnlessLoading() {
        std::call_once(started, [&] { loading(); });
        if (loaded.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return std::nullopt;
        }
        return loaded.get();
    }

private:
    // Never destroyed, since what the library holds may still be let go as the program ends: held by a
    // static, as this object is destroyed then.
    const Functions* open() {
        try {
            static const Functions& functions = *new Functions;
            return &functions;
        } catch (const std::exception& missing) {
            Log::warn(missing.what() + (", so the game " + withoutIt));
            return nullptr;
        }
    }

    std::string withoutIt;
    std::once_flag started;
    std::packaged_task<const Functions*()> loading{[this] { return open(); }};
    std::shared_future<const Functions*> loaded = loading.get_future().share();
    std::jthread loader; // last, so that it is joined before the rest goes
};

} // namespace zorvane
