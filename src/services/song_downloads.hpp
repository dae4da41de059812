// Downloads songs from the backend's file storage into local storage, and deletes them again.
#pragma once

#include "platform/http.hpp"
#include "services/service_host.hpp"

#include <filesystem>
#include <optional>

namespace zorvane {

// A song's id is "Mus1" to "Mus49". Any other text is refused, and reaches no path and no address.
class SongDownloads : public Object {
public:
    SongDownloads(ServiceHost& host, const std::filesystem::path& localStorageDirectory);

    // True when a download was started.
    bool downloadSong(const std::string& songID);
    void deleteSong(const std::string& songID);
    // Whether that song is being downloaded.
    bool findLoader(const std::string& songID) const;

    // The labels of the songs whose download was started and has neither failed nor been refused by the
    // disk; their rows read "...".
    std::vector<std::string> downloadingProducts;

protected:
    ServiceHost& host;

private:
    std::filesystem::path fileOf(int song) const;
    bool isInWindow(int song) const;
    void onProgress(int song, double fraction);
    void onReply(int song, const Http::Reply& reply);
    void store(int song, const std::string& bytes);
    void unmark(int song);

    std::filesystem::path songsDirectory;
    std::vector<int> loaders; // the indexes of the songs under way, oldest first
};

} // namespace zorvane
