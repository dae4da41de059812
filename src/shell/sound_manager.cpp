/*
 * Picks the file and volume for a song, starts or stops it, and scales sound effects by the chosen
 * level. A song's name carries its number, which leads to both its file and its entry in the
 * volume list. The last track started is remembered when music stops, so that switching music back
 * on can resume it.
 */
#include "shell/sound_manager.hpp"

#include "app/main.hpp"
#include "platform/audio.hpp"
#include "platform/device.hpp"
#include "platform/files.hpp"
#include "services/backendless_adapter.hpp"
#include "state/shared_interface.hpp"
#include "state/song_titles.hpp"
#include "toolkit/dyn_sound.hpp"
#include "toolkit/string_utils.hpp"

#include <sstream>

namespace zorvane {
namespace {

constexpr std::string_view BUILT_IN_TRACK = "Mus1";
constexpr double BYTES_PER_MEGABYTE = 1e6;

std::filesystem::path fileOf(std::string_view track) {
    const auto folder = track == BUILT_IN_TRACK ? Device::current().applicationDirectory / "Sounds"
                                                : Main::getLocalStorageDirectory() / "songs";
    return folder / (std::string(track) + ".mp3");
}

std::vector<double> loadVolumes() {
    // A file that can't be read counts as empty text, which leaves every volume at the default set
    // below.
    std::istringstream lines(
        Files::read(Device::current().assetsDirectory() / "data/track_volumes.txt").value_or(""));
    std::vector<double> volumes;
    for (double volume = 0; lines >> volume;) {
        volumes.push_back(volume);
    }
    // Pads a short list with 1 and cuts a long one, so each song has exactly one entry.
    volumes.resize(SONG_TITLES.size(), 1);
    return volumes;
}

} // namespace

SoundManager::SoundManager(bool hasMusic, bool hasSound)
    : isMusicEnabled(hasMusic), isSfxEnabled(hasSound), volumes(loadVolumes()) {
    DynSound::canPlaySound = hasSound;
}

std::string SoundManager::trackOfSong(int index) {
    return "Mus" + std::to_string(index + 1);
}

void SoundManager::shiftTrack(std::string_view track) {
    if (track.empty() || !isMusicEnabled) {
        return;
    }
    stopTrack();
    // The name is copied into a temporary before the assignment, because setConstraints passes a
    // view of this very string.
    trackPlaying = std::string(track);
    if (isSongAvailable(trackPlaying)) {
        // Numbers start at 1 and the list at 0: "Mus3" reads volumes[2].
        Audio::playMusic(fileOf(trackPlaying), volumes.at(StringUtils::getNumericSuffix(trackPlaying) - 1));
    } else {
        Main::mainObject->backendless->downloadSong(trackPlaying);
    }
}

void SoundManager::stopTrack() {
    Audio::stopMusic();
}

void SoundManager::playSoundEffect(SoundName name, double volume, const Callback<>& onComplete,
                                   bool avoidsOverlap) {
    if (isSfxEnabled && !(avoidsOverlap && DynSound::IsPlaying(name))) {
        const int level = SharedInterface::sfxVolume;
        // Loudness falls with the square of the level: a volume of 1 plays at 0.5 on level 1 and
        // at 0.125 on level 2.
        DynSound::createSound(name, volume / (2 * level * level), onComplete);
    }
}

void SoundManager::setConstraints(bool hasMusic, bool hasSound) {
    // The new setting is stored before shiftTrack reads it; otherwise switching music on would
    // return early there.
    if (std::exchange(isMusicEnabled, hasMusic) != hasMusic) {
        hasMusic ? shiftTrack(trackPlaying) : stopTrack();
    }
    isSfxEnabled = DynSound::canPlaySound = hasSound;
}

bool SoundManager::isSongAvailable(std::string_view track) const {
    std::error_code unreadable;
    // With an error code, a failed lookup yields false instead of throwing.
    return track == BUILT_IN_TRACK || std::filesystem::is_regular_file(fileOf(track), unreadable);
}

double SoundManager::getSongFileSize(std::string_view track) {
    std::error_code missing;
    const auto bytes = std::filesystem::file_size(fileOf(track), missing);
    if (missing || track == BUILT_IN_TRACK) {
        return 0;
    }
    ++downloadedSongs;
    return static_cast<double>(bytes) / BYTES_PER_MEGABYTE;
}

double SoundManager::getAllSongsFileSize() {
    // Each downloaded file raises this count inside getSongFileSize, so a new total must start
    // from 0.
    downloadedSongs = 0;
    double megabytes = 0;
    for (int song = 0; song < std::ssize(SONG_TITLES); ++song) {
        megabytes += getSongFileSize(trackOfSong(song));
    }
    return megabytes;
}

std::string SoundManager::formatMegabytes(double megabytes) {
    // Rounding comes before the split so that it can carry: 2.999 becomes 300, hence 3 and 0, not
    // 2 and 100.
    const int hundredths = static_cast<int>(std::lround(megabytes * 100));
    return std::to_string(hundredths / 100) + "." + StringUtils::insertZeroes(hundredths % 100);
}

} // namespace zorvane
