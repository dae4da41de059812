/*
 * Takes each song from request to stored file. `downloadSong` checks the id and enters the song in
 * `loaders` and `downloadingProducts`, progress goes to the host's window or to the song's row,
 * and `onReply` stores or rejects the body. Inside, songs are zero-based indexes; text ids appear
 * at the public methods, in file names and in the address.
 */
#include "services/song_downloads.hpp"

#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/settings.hpp"
#include "runtime/callback.hpp"
#include "state/shared_interface.hpp"
#include "state/song_titles.hpp"

#include <algorithm>

namespace zorvane {

namespace {

constexpr std::size_t MAX_DOWNLOADS = 4;
constexpr std::size_t MIN_SONG_BYTES = 1000;
// This is 33,554,432 bytes, or 32 MiB, and goes out with the request as its reply limit.
constexpr std::size_t MAX_SONG_BYTES = 32 << 20;
constexpr auto DOWNLOAD_TIMEOUT = std::chrono::minutes(5);

std::string idOf(int song) {
    return "Mus" + std::to_string(song + 1);
}

// Compares with the ids it can build instead of parsing the text, so "Mus1" gives 0, while
// "Mus01", "mus1" or a path gives nothing.
std::optional<int> songOf(const std::string& id) {
    for (int song = 0; song < std::ssize(SONG_TITLES); ++song) {
        if (idOf(song) == id) {
            return song;
        }
    }
    return std::nullopt;
}

const std::string& labelOf(int song) {
    return ShopManager::getInstance().categories.at(SONGS).productVector.at(song).label;
}

// An error page may come with a good status, as from a hotel's log-in portal.
bool isSong(const Http::Reply& reply) {
    // Finds the first character that is not white space; '<' would open HTML or XML and '{' JSON.
    // A blank body gives `npos`, which must be ruled out before it is used as an index.
    const std::size_t start = reply.body.find_first_not_of(" \t\r\n");
    return reply.ok() && reply.body.size() >= MIN_SONG_BYTES && start != std::string::npos &&
           reply.body[start] != '<' && reply.body[start] != '{';
}

} // namespace

SongDownloads::SongDownloads(ServiceHost& host, const std::filesystem::path& localStorageDirectory)
    : host(host), songsDirectory(localStorageDirectory / "songs") {}

bool SongDownloads::downloadSong(const std::string& songID) {
    const std::optional<int> song = songOf(songID);
    std::error_code unreachable;
    // This form of `exists` does not throw. If the folder cannot be examined it returns false, and
    // the download goes ahead.
    if (!song || findLoader(songID) || std::filesystem::exists(fileOf(*song), unreachable)) {
        return false;
    }
    // Comes after the checks above, so asking for an unknown, running or stored song never brings
    // this message.
    if (loaders.size() >= MAX_DOWNLOADS) {
        host.onTooManyRequests();
        return false;
    }
    // Both lists are filled before the request is sent, because the callbacks read the last
    // element of `loaders`, which must not be empty then.
    downloadingProducts.push_back(labelOf(*song));
    loaders.push_back(*song);

    const Settings& settings = Settings::current();
    Http::send({.url = settings.backendAddress() + "/" + Http::escape(settings.backendApplicationId) +
                       "/v1/files/media/" + songID + ".mp3",
                .maxReplyBytes = MAX_SONG_BYTES,
                .timeout = DOWNLOAD_TIMEOUT},
               Callback<const Http::Reply&>{this, &SongDownloads::onReply, *song},
               Callback<double>{this, &SongDownloads::onProgress, *song});
    return true;
}

void SongDownloads::deleteSong(const std::string& songID) {
    const std::optional<int> song = songOf(songID);
    if (!song) {
        return;
    }
    std::error_code refused;
    // True only when a file was really deleted, so a song without a file earns no award.
    if (std::filesystem::remove(fileOf(*song), refused)) {
        SharedInterface::host().getAward(ACH_REMOVE_SONG);
    }
    unmark(*song);
    // A selected song that is gone would be fetched again the next time the music starts. The songs
    // fall back on their first, which comes with the game, and the music goes on with it.
    if (SharedInterface::getSelectedItem(SONGS) == *song &&
        !std::filesystem::exists(fileOf(*song), refused)) {
        SharedInterface::host().setSelectedSong(0);
        SharedInterface::host().handleItemSelection(SONGS);
    }
    host.refreshSongList();
}

bool SongDownloads::findLoader(const std::string& songID) const {
    return std::ranges::any_of(loaders, [&](int song) { return idOf(song) == songID; });
}

std::filesystem::path SongDownloads::fileOf(int song) const {
    return songsDirectory / (idOf(song) + ".mp3");
}

// The window follows the newest download; the others report to their rows.
bool SongDownloads::isInWindow(int song) const {
    return host.isDownloadWindowActive() && loaders.back() == song;
}

void SongDownloads::onProgress(int song, double fraction) {
    if (isInWindow(song)) {
        host.showDownloadProgress(fraction);
    } else {
        host.showSongRowProgress(song, fraction);
    }
}

void SongDownloads::onReply(int song, const Http::Reply& reply) {
    if (isSong(reply)) {
        store(song, reply.body);
    } else {
        Log::trace("[BACKEND] NO SONG " + idOf(song) + ": " + reply.error);
        unmark(song);
        host.refreshSongList();
        host.onDownloadFail();
    }
    // Comes last because `store` asks `isInWindow`, which must still find this song in the list.
    // Once the newest is erased, the window follows the one before it.
    std::erase(loaders, song);
}

void SongDownloads::store(int song, const std::string& bytes) {
    if (!Files::replace(fileOf(song), bytes, Files::Access::Shared)) {
        // Nothing is left under way, so the row offers the download again for when there is room.
        unmark(song);
        host.refreshSongList();
        host.onSaveFail();
        return;
    }
    SharedInterface::host().getAward(ACH_DOWNLOAD_SONG);
    // With songs 3 and 8 started in that order and the window open, 8 plays when it arrives; if 3
    // arrives first, it only refreshes the list.
    if (isInWindow(song)) {
        host.playDownloadedSong(song);
    }
    host.refreshSongList();
}

void SongDownloads::unmark(int song) {
    std::erase(downloadingProducts, labelOf(song));
}

} // namespace zorvane
