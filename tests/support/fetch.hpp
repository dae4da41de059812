// One HTTP request, waited for.
#pragma once

#include "platform/http.hpp"

namespace zorvane {

inline Http::Reply fetch(Http::Request request) {
    Http::Reply reply{.body = "", .error = "never answered"};
    Http::send(std::move(request), [&](const Http::Reply& arrived) { reply = arrived; });
    Http::drain();
    return reply;
}

} // namespace zorvane
