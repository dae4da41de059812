/*
 * Measures the rendered sound effects and music tracks and fails when one is missing, too loud,
 * too quiet or does not loop cleanly. The fixture opens the mixer on a dummy driver, and decode()
 * turns a file into interleaved stereo floats at 44100 Hz. The free functions reduce those to
 * decibels, seconds and a loudness curve. Track checks also read each song's title and tempo from
 * its score and its volume from a list. Decoding needs the open device, so it works just between
 * SetUp() and TearDown().
 */
#include "platform/device.hpp"
#include "platform/sdl.hpp"
#include "state/song_titles.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <span>
#include <vector>

namespace zorvane {
namespace {

constexpr int RATE = 44100;
constexpr int CHANNELS = 2;

using Samples = std::span<const float>;

// Relative to an amplitude of 1, which gives 0: 0.5 gives about -6, and silence gives minus
// infinity.
double decibels(double amplitude) {
    return 20 * std::log10(amplitude);
}

// The root mean square over both channels together. There must be at least one sample, as the sum
// is divided by their number.
double loudness(Samples samples) {
    double energy = 0;
    for (const float sample : samples) {
        energy += sample * sample;
    }
    return decibels(std::sqrt(energy / samples.size()));
}

double peak(Samples samples) {
    const auto [lowest, highest] = std::ranges::minmax(samples);
    return decibels(std::max(-lowest, highest));
}

double seconds(Samples samples) {
    return static_cast<double>(samples.size()) / CHANNELS / RATE;
}

// The division comes before the channels are counted, so the result is always whole pairs of left
// and right: 5 ms gives 220 pairs, or 440 samples.
size_t samplesIn(int milliseconds) {
    return RATE * milliseconds / 1000 * CHANNELS;
}

// The loudness of every stretch of the given length, each starting half way through the last.
std::vector<double> loudnessCurve(Samples samples, int milliseconds) {
    // Sound shorter than the stretch is measured as one piece. The samples must not be empty,
    // since a width of zero would never move the loop on; callers assert that first. A remainder
    // too short for another full stretch is not measured.
    const size_t width = std::min(samplesIn(milliseconds), samples.size());
    std::vector<double> curve;
    for (size_t start = 0; start + width <= samples.size(); start += width / 2) {
        curve.push_back(loudness(samples.subspan(start, width)));
    }
    return curve;
}

std::filesystem::path beside(const std::string& path) {
    return Device::current().applicationDirectory / path;
}

// The value of a header line of a track's score, such as "1/4=138" for "Q:".
std::string scoreField(int track, const std::string& field) {
    for (const auto& entry : std::filesystem::directory_iterator(beside("assets/music"))) {
        // atoi() reads the digits a file name starts with and stops at the first other character.
        // A name without leading digits counts as 0 and matches no track.
        if (std::atoi(entry.path().filename().c_str()) != track) {
            continue;
        }
        std::ifstream score(entry.path());
        for (std::string line; std::getline(score, line);) {
            if (line.starts_with(field)) {
                return line.substr(field.size());
            }
        }
    }
    return "";
}

double volumeOf(int track) {
    std::ifstream volumes(beside("assets/data/track_volumes.txt"));
    double volume = 0;
    // Reads one number after another and keeps the last, so the numbers must stand in track order.
    for (int line = 1; line <= track; line++) {
        volumes >> volume;
    }
    return volume;
}

class RenderedAudio : public testing::Test {
protected:
    void SetUp() override {
        // The dummy driver lets the tests run on a machine without sound hardware, and the
        // override priority beats a driver set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // No change of format is allowed, so the mixer converts each file to exactly the rate and
        // layout the constants above assume.
        ASSERT_EQ(Mix_OpenAudioDevice(RATE, AUDIO_F32SYS, CHANNELS, 1024, nullptr, 0), 0) << Mix_GetError();
    }

    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Empty when the file is missing or cannot be decoded.
    static std::vector<float> decode(const std::string& path) {
        const SdlHandle<Mix_Chunk, Mix_FreeChunk> chunk(Mix_LoadWAV(beside(path).c_str()));
        if (!chunk) {
            return {};
        }
        // The mixer gives its length in bytes. The samples are copied out, as the chunk is freed
        // on return.
        const auto* first = reinterpret_cast<const float*>(chunk->abuf);
        return {first, first + chunk->alen / sizeof(float)};
    }

    static void expectLevelLoop(int track, const std::string& folder) {
        const std::string path = folder + "/Mus" + std::to_string(track) + ".mp3";
        SCOPED_TRACE(path);
        const std::vector<float> song = decode(path);
        // Also stops a missing file here, since an empty result lasts 0 seconds and the
        // measurements below need samples.
        ASSERT_GE(seconds(song), 30);
        EXPECT_LE(seconds(song), 60);
        EXPECT_EQ(scoreField(track, "T:"), SONG_TITLES[track - 1]);
        EXPECT_LT(peak(song), -0.1);
        // The volume is applied as the player hears it: a song at -20 with a volume of 0.42, about
        // -7.5, comes out at -27.5.
        EXPECT_NEAR(loudness(song) + decibels(volumeOf(track)), -27.5, 1);
        EXPECT_GT(std::ranges::min(loudnessCurve(song, 2000)), loudness(song) - 8) << "the band drops out";

        // An encoder's padding would put the loop out of step and leave silence where its ends meet.
        const std::string tempo = scoreField(track, "Q:");
        // "1/4=138" gives 60 / 138, or about 0.435 seconds a beat.
        const double beatSeconds = 60 / std::stod(tempo.substr(tempo.find('=') + 1));
        // remainder() gives the signed distance to the nearest whole number of beats, so a song a
        // little short and one a little long are both caught.
        EXPECT_NEAR(std::remainder(seconds(song), beatSeconds), 0, 0.001);
        // Joins the last 50 ms to the first 50 ms, as they sound when the song repeats. Stretches
        // of 5 ms are short enough for a small gap to show.
        std::vector<float> seam(song.end() - samplesIn(50), song.end());
        seam.insert(seam.end(), song.begin(), song.begin() + samplesIn(50));
        EXPECT_GT(std::ranges::min(loudnessCurve(seam, 5)), loudness(song) - 35);
    }
};

TEST_F(RenderedAudio, EveryEffectIsThereAndLevelWithTheOthers) {
    for (const std::string name :
         {"Alert",     "Ascend",    "Best",  "Bonk",     "Bright",    "Burst",  "Cash",       "Change",
          "CorkPop",   "Descend",   "Dump",  "Fanfarre", "Fanfarrer", "Grow",   "Hit",        "HitHard",
          "Increment", "LittlePop", "Magic", "MouthPop", "Plop",      "Select", "SizeChange", "SmoothWhip",
          "Spray",     "Tada1",     "Tada2", "Tada3",    "Turbo",     "Wheel",  "WhipIn",     "WhipOut"}) {
        SCOPED_TRACE(name);
        const std::vector<float> effect = decode("Sounds/SND" + name + ".wav");
        ASSERT_FALSE(effect.empty());
        // The loudest 50 ms are compared, not the whole, so that a long fading tail does not make
        // an effect seem quiet.
        EXPECT_NEAR(std::ranges::max(loudnessCurve(effect, 50)), -16.5, 3);
        EXPECT_LT(peak(effect), decibels(0.5)) << "no room to be played at twice its level";
        // A last millisecond that is not almost silent would stop abruptly.
        EXPECT_LT(peak(Samples(effect).last(samplesIn(1))), -50) << "ends with a click";
    }
}

TEST_F(RenderedAudio, TheBuiltInTrackIsALevelLoop) {
    expectLevelLoop(1, "Sounds");
}

TEST_F(RenderedAudio, EveryServedTrackIsALevelLoop) {
    if (!ZORVANE_ALL_SONGS) {
        GTEST_SKIP() << "configured with ZORVANE_ALL_SONGS off";
    }
    for (int track = 2; track <= std::ssize(SONG_TITLES); track++) {
        expectLevelLoop(track, "Songs");
    }
}

} // namespace
} // namespace zorvane
