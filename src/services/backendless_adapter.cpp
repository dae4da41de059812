/*
 * Keeps one cloud record per player in step with the device through asynchronous requests. A
 * lookup by player id leads to one of three paths: no record creates one, a record that is not
 * ahead is overwritten, and one that is ahead goes to the host and waits. The status field carries
 * the outcome between calls and decides what sync does. Failures are traced and leave the status
 * as it was, so a later sync can try again.
 */
#include "services/backendless_adapter.hpp"

#include "platform/log.hpp"
#include "platform/settings.hpp"
#include "runtime/callback.hpp"

#include <nlohmann/json.hpp>

namespace zorvane {

namespace {

using Json = nlohmann::json;

Json bodyOf(const Http::Reply& reply) {
    if (!reply.ok()) {
        throw std::runtime_error(reply.error);
    }
    return Json::parse(reply.body);
}

std::string objectIdIn(const Json& record) {
    const Json& key = record.at("objectId");
    // An integer key such as 17 becomes the text "17"; any other type than integer or string makes
    // get throw.
    std::string id = key.is_number_integer() ? key.dump() : key.get<std::string>();
    // It becomes a path's last segment, where dots alone would lead elsewhere.
    if (id.find_first_not_of('.') == std::string::npos) {
        throw std::runtime_error("no object id");
    }
    return id;
}

std::string asQuotedText(const std::string& id) {
    std::string quoted = "'";
    for (const char letter : id) {
        // Doubling the quote keeps it inside the quoted text of the query: O'Neil becomes
        // 'O''Neil'.
        quoted.append(letter == '\'' ? 2 : 1, letter);
    }
    return quoted + "'";
}

void traceFailure(const std::string& request, const std::string& reason) {
    Log::trace("[BACKEND] " + request + " FAILED: " + reason);
}

} // namespace

void BackendlessAdapter::init(const std::string& id) {
    playerID = id;
    if (!playerID.empty()) {
        send("GET", "?where=" + Http::escape("PlayerID=" + asQuotedText(playerID)), "",
             &BackendlessAdapter::onLookedUp);
    }
}

void BackendlessAdapter::sync() {
    if (status == STATUS_INIT) {
        // Without a known record there is nothing to update, so the lookup runs again. With
        // STATUS_NOT_UPDATED neither branch applies, and the newer cloud copy is left alone.
        init(playerID);
    } else if (status == STATUS_UPDATED && !objectID.empty()) {
        send("PUT", "/" + Http::escape(objectID), CloudRecord::ofDevice(playerID),
             &BackendlessAdapter::onUpdated);
    }
}

void BackendlessAdapter::loadPlayerData() {
    if (fetchedObj) {
        fetchedObj->restore();
    }
}

void BackendlessAdapter::send(const std::string& method, const std::string& suffix, std::string body,
                              Handler handler) {
    const Settings& settings = Settings::current();
    if (settings.backendApplicationId.empty() || settings.backendSecretKey.empty()) {
        Log::trace("[BACKEND] NO APPLICATION ID OR KEY IN THE SETTINGS");
        return;
    }
    Http::send({.method = method,
                .url = settings.backendAddress() + "/v1/data/Player" + suffix,
                .headers = {{"application-id", settings.backendApplicationId},
                            {"secret-key", settings.backendSecretKey},
                            {"application-type", "REST"},
                            {"Content-Type", "application/json"}},
                .body = std::move(body)},
               Callback<const Http::Reply&>{this, handler});
}

void BackendlessAdapter::onLookedUp(const Http::Reply& reply) {
    // Lookups may overlap. A second answer would create a second record or count the badge twice.
    if (status != STATUS_INIT || isCreating) {
        return;
    }
    try {
        const Json found = bodyOf(reply);
        if (found.at("totalObjects") == 0) {
            // Set before the request goes out, so another lookup answered in the meantime stops at
            // the check above.
            isCreating = true;
            send("POST", "", CloudRecord::ofDevice(playerID), &BackendlessAdapter::onCreated);
            return;
        }
        const Json& record = found.at("data").at(0);
        fetchedObj = make<CloudRecord>(record);
        objectID = objectIdIn(record);
    } catch (const std::exception& error) {
        // The status stays, so nothing is ever uploaded over a record that could not be read.
        fetchedObj = nullptr;
        traceFailure("LOOKUP", error.what());
        return;
    }
    // Lifetime coins never fall, so they tell which copy is further on.
    if (fetchedObj->totalCoins <= SharedInterface::totalCoins) {
        status = STATUS_UPDATED;
        sync();
    } else {
        status = STATUS_NOT_UPDATED;
        host.onNewerSaveFound(fetchedObj);
    }
}

void BackendlessAdapter::onCreated(const Http::Reply& reply) {
    // Cleared on success and failure alike. After a failure the status is still STATUS_INIT, so
    // the next sync can look up and create again.
    isCreating = false;
    try {
        // The id is read before the status changes; if it is unusable, the exception skips
        // STATUS_UPDATED.
        objectID = objectIdIn(bodyOf(reply));
        status = STATUS_UPDATED;
    } catch (const std::exception& error) {
        traceFailure("CREATE", error.what());
    }
}

void BackendlessAdapter::onUpdated(const Http::Reply& reply) {
    if (!reply.ok()) {
        traceFailure("UPDATE", reply.error);
    }
}

} // namespace zorvane
