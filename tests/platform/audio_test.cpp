#include "platform/audio.hpp"
#include "platform/clock.hpp"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

TEST(Audio, RefusesWhatItCannotFind) {
    EXPECT_FALSE(Audio::playEffect("SNDNothing"));
    EXPECT_FALSE(Audio::playMusic("no-such-song.mp3"));
    EXPECT_TRUE(Audio::playingEffects().empty());
    EXPECT_FALSE(Audio::playingMusic());
}

} // namespace
} // namespace zorvane
