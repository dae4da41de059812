#include "drive/temporary_folder.hpp"
#include "platform/audio.hpp"
#include "platform/clock.hpp"
#include "platform/device.hpp"
#include "platform/files.hpp"

#include <SDL_mixer.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <thread>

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
    ASSERT_TRUE(output.waitUntilOpen());
    EXPECT_EQ(completionTicks(), silent);
}

TEST(Audio, RefusesWhatItCannotPlay) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const Audio::Output output;
    ASSERT_TRUE(output.waitUntilOpen());
    EXPECT_FALSE(Audio::playEffect("SNDNothing"));
    EXPECT_TRUE(Audio::playMusic(Device::current().applicationDirectory / "Sounds/Mus1.mp3"));
    EXPECT_FALSE(Audio::playMusic(Device::current().assetsDirectory() / "art/style.css"));
    EXPECT_FALSE(Audio::playingMusic());
}

// The device opens while the game goes on, so the music may be asked for before it is there.
TEST(Audio, MusicAskedForBeforeTheDeviceOpensStartsOnIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const Audio::Output output;
    ASSERT_TRUE(Audio::playMusic(Device::current().applicationDirectory / "Sounds/Mus1.mp3", 0.5));
    Audio::suspend(true);
    ASSERT_TRUE(output.waitUntilOpen());
    Audio::deliverNotices();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Audio::playingMusic(), (Audio::Playing{"Mus1", 0.5}));
    Audio::suspend(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    Audio::stopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST(Audio, MusicThatTheDeviceCannotPlayIsForgottenWhenItOpens) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const Audio::Output output;
    Audio::playMusic(Device::current().assetsDirectory() / "art/style.css");
    ASSERT_TRUE(output.waitUntilOpen());
    Audio::deliverNotices();
    EXPECT_FALSE(Audio::playingMusic());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// On a machine without a sound device, ALSA writes a page of complaints as SDL tries it. Nothing else is kept
// from standard error meanwhile.
TEST(Audio, OpeningTheDeviceSilencesOnlyTheSoundDrivers) {
    using namespace std::chrono_literals;
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    const TemporaryFolder folder;
    const int errors = ::dup(STDERR_FILENO);
    const int file =
        ::open((folder.path() / "errors").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    ::dup2(file, STDERR_FILENO);
    ::close(file);
    std::atomic<bool> isOpen = false;
    int lines = 0;
    std::thread otherThread([&] {
        while (!isOpen) {
            // One write a line, as the game's own warnings are, so that lines do not cut into each other.
            const std::string line = "line " + std::to_string(lines++) + '\n';
            [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
            std::this_thread::sleep_for(100us);
        }
    });
    {
        const Audio::Output output;
        output.waitUntilOpen();
        isOpen = true;
        otherThread.join();
    }
    ::dup2(errors, STDERR_FILENO);
    ::close(errors);

    const std::string written = Files::read(folder.path() / "errors").value_or("");
    for (int line = 0; line < lines; ++line) {
        ASSERT_THAT(written, testing::HasSubstr("line " + std::to_string(line) + '\n')) << "of " << lines;
    }
    EXPECT_THAT(written, testing::Not(testing::HasSubstr("ALSA")));
}

} // namespace
} // namespace zorvane
