// The backend's client: keeps the cloud copy of the player's progress, and fetches the songs.
#pragma once

#include "platform/http.hpp"
#include "services/cloud_record.hpp"
#include "services/song_downloads.hpp"

namespace zorvane {

class BackendlessAdapter : public SongDownloads {
public:
    enum Status {
        STATUS_INIT,        // the player's record is not known yet
        STATUS_UPDATED,     // the device's state may replace it
        STATUS_NOT_UPDATED, // it is ahead of the device, and waits for the player's consent
    };

    using SongDownloads::SongDownloads;

    // Looks the player's record up, then creates it, refreshes it or offers it to the player.
    void init(const std::string& id);
    // Refreshes the cloud copy, or tries the lookup again.
    void sync();
    // Merges the fetched record into the game state and saves it.
    void loadPlayerData();

    Status status = STATUS_INIT;

private:
    using Handler = void (BackendlessAdapter::*)(const Http::Reply&);

    void send(const std::string& method, const std::string& suffix, std::string body, Handler handler);
    void onLookedUp(const Http::Reply& reply);
    void onCreated(const Http::Reply& reply);
    void onUpdated(const Http::Reply& reply);

    std::string playerID;
    std::string objectID;
    Ref<CloudRecord> fetchedObj;
    bool isCreating = false;
};

} // namespace zorvane
