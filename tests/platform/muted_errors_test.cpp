#include "platform/muted_errors.hpp"
#include "support/child_process.hpp"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

// The window silences standard error while it opens the display. The programs that the game starts
// meanwhile, a browser or a notice, get none of its files.
TEST(MutedErrors, LeavesTheProgramsThatTheGameStartsNoCopyOfStandardError) {
    const auto filesOfAProgram = [] {
        ChildProcess listing({"ls", "/proc/self/fd"});
        listing.exitStatus();
        return listing.output();
    };
    const std::string unmuted = filesOfAProgram();
    const MutedErrors muted;
    EXPECT_EQ(filesOfAProgram(), unmuted);
}

} // namespace
} // namespace zorvane
