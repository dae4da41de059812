// HTTP and HTTPS requests that never hold up a tick: `poll` moves them on and runs their handlers.
//
//     Http::send({.url = address}, Callback<const Http::Reply&>{this, &Thing::onReply});
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::Http {

struct Header {
    std::string name;
    std::string value;
};

struct Request {
    std::string method = "GET";
    std::string url;
    // A request with headers follows no redirect, which could hand them to another host.
    std::vector<Header> headers{};
    std::string body{};
    std::size_t maxReplyBytes = 1 << 20;
    std::chrono::milliseconds timeout = std::chrono::seconds(20);
};

struct Reply {
    int status = 0; // 0 when no whole reply arrived
    std::string body;
    std::string error; // why the request failed; empty after a 2xx status

    bool ok() const { return error.empty(); }
};

using ReplyHandler = std::function<void(const Reply&)>;
using ProgressHandler = std::function<void(double fraction)>;

// Requests go out from the first `poll` or `drain` that finds the HTTP library there. Without it, each fails
// as on a network that is down, and one line says so. The library is loaded for the first request, by the
// `poll` or `drain` that finds it waiting; once this was called, on a thread of its own instead, for a
// program that can do other work meanwhile.
void loadOnItsOwnThread();

// `onReply` runs exactly once, from a later `poll` or `drain`, whether the request succeeds or fails.
void send(Request request, ReplyHandler onReply, ProgressHandler onProgress = {});

// Whether the host of a web address takes a connection at its port, as a reachability monitor asks. Nothing
// is sent, so this needs no HTTP library. `onAnswer` runs exactly once, from a later `poll` or `drain`.
void reach(const std::string& url, std::function<void(bool reached)> onAnswer);

// Reports progress and delivers the replies that have arrived, in the order of their requests, and the
// answers of reachability checks.
void poll();
// Like `poll`, but first waits for every request and check whose URL starts with `address`, and then for
// those that the handlers send there. For runs that must repeat exactly.
void drain(std::string_view address = "");
bool isBusy();
// Drops every request and check without running its handlers, after giving those that upload a moment to
// arrive.
void shutDown();

// Percent-encodes a path segment or a query value.
std::string escape(std::string_view text);
// Whether the text is a well-formed http:// or https:// address.
bool isWebAddress(const std::string& text);

} // namespace zorvane::Http
