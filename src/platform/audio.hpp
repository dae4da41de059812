// Sound effects and music. What is playing is reckoned on the game's clock, so the game behaves the same
// with a sound device and without one.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zorvane::Audio {

// One playing of one effect. Never reused, so stopping one that has ended does nothing.
enum class Channel : int {};

inline constexpr int MAX_EFFECTS = 32; // at once

// The sound device, open while this exists. Without one the game is silent.
//
// The sound library is loaded and the device opened on a thread of their own, so that the game does not
// wait for them as it starts. The game's calls below take the device up as soon as it is open: effects
// that began before then stay silent, and the music that is playing starts on it.
class Output {
public:
    Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output();

    // Waits until the device is open, or found missing, and answers which.
    bool waitUntilOpen() const;

private:
    std::shared_future<bool> isOpen;
    std::thread opener;
};

// An effect such as "SNDHit" is the file "Sounds/SNDHit.wav" beside the program.
// Volume 1 is the level of the recording, and the loudest. `onComplete` is called between ticks, unless the
// effect was stopped. Answers nothing for an unknown name or when every channel is busy.
std::optional<Channel> playEffect(const std::string& name, double volume = 1,
                                  std::function<void()> onComplete = {}, int repeats = 0);
void stop(Channel channel);

// Loops an MP3 file in place of the current one. False when the file cannot be played.
bool playMusic(const std::filesystem::path& file, double volume = 1);
void stopMusic();

// Holds whatever is playing, for while the game's clock stands still.
void suspend(bool isSuspended);

// Forgets the effects that have ended and calls their completion functions.
void deliverNotices();

struct Playing {
    std::string name; // the file's, without its extension: "SNDHit", "Mus1"
    double volume = 1;

    bool operator==(const Playing&) const = default;
};

std::vector<Playing> playingEffects(); // oldest first
std::optional<Playing> playingMusic();

} // namespace zorvane::Audio
