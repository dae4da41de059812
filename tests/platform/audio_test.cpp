#include "platform/audio.hpp"
#include "platform/clock.hpp"
#include "platform/device.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zorvane {
namespace {

// The tick in which each of three effects ends, of which the second is stopped and the first starts the
// third.
std::vector<std::int64_t> completionTicks() {
    std::vector<std::int64_t> ticks;
    const auto note = [&, start = Clock::ticks()] { ticks.push_back(Clock::ticks() - start); };
    Audio::playEffect("SNDHit", 1, [&] {
        note();
        Audio::playEffect("SNDHit", 1, note);
    });
    Audio::stop(Audio::playEffect("SNDHit", 1, note).value());
    while (!Audio::playingEffects().empty()) {
        Clock::advanceTick();
        Audio::deliverNotices();
    }
    return ticks;
}

TEST(Audio, KeepsTheSameTimeWithADeviceAndWithout) {
    const std::vector<std::int64_t> silent = completionTicks();
    ASSERT_EQ(silent.size(), 2u);
    EXPECT_GT(silent[0], 1);
    EXPECT_EQ(silent[1], 2 * silent[0]);

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const Audio::Output output;
    EXPECT_EQ(completionTicks(), silent);
}

TEST(Audio, RefusesWhatItCannotPlay) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const Audio::Output output;
    EXPECT_FALSE(Audio::playEffect("SNDNothing"));
    EXPECT_TRUE(Audio::playMusic(Device::current().applicationDirectory / "Sounds/Mus1.mp3"));
    EXPECT_FALSE(Audio::playMusic(Device::current().assetsDirectory() / "art/style.css"));
    EXPECT_FALSE(Audio::playingMusic());
}

} // namespace
} // namespace zorvane
