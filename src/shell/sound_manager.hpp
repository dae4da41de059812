// Plays the band's songs, and the sound effects at the level that the player chose.
#pragma once

#include "runtime/callback.hpp"
#include "toolkit/sound_names.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

class SoundManager {
public:
    SoundManager(bool hasMusic, bool hasSound);

    // "Mus1" for the first product of the songs category.
    static std::string trackOfSong(int index);

    // Loops the track, or asks for its download when its file is missing.
    void shiftTrack(std::string_view track);
    void stopTrack();
    void playSoundEffect(SoundName name, double volume = 1, const Callback<>& onComplete = {},
                         bool avoidsOverlap = false);
    void setConstraints(bool hasMusic, bool hasSound);

    bool isSongAvailable(std::string_view track) const;
    // In megabytes; 0 for the built-in track and for one that is not downloaded.
    double getSongFileSize(std::string_view track);
    double getAllSongsFileSize();
    // With two decimals.
    static std::string formatMegabytes(double megabytes);

    int downloadedSongs = 0; // as counted by `getAllSongsFileSize`

private:
    std::string trackPlaying;
    bool isMusicEnabled;
    bool isSfxEnabled;
    std::vector<double> volumes; // by track
};

} // namespace zorvane
