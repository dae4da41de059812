// zorvane-tests itself: a run that tests nothing never passes, and a run split in parts tests each part.
#include "support/child_process.hpp"

#include <gmock/gmock.h>

#include <filesystem>

namespace zorvane {
namespace {

using testing::HasSubstr;

// Quick tests, in the order in which they are declared, each of which starts a process of its own when two or
// more run, and fails should that process run nothing.
const std::vector<std::string> QUICK{
    "Utilities.TheScreenIsMeasuredFromItsProportion", "Utilities.DigitsLineUpAroundTheirAnchor",
    "Utilities.DrawsAvoidTheirHistoryAndAlwaysEnd", "Utilities.NumbersAreReadAndWritten"};

TEST(TestRunner, FailsARunOfNoTestAndTestsEachPartOfASplitRun) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe");
    const std::string all = QUICK[0] + ':' + QUICK[1] + ':' + QUICK[2] + ':' + QUICK[3];
    const struct {
        std::vector<std::string> sharding;
        std::string filter;
        int status;
        std::vector<int> ran; // of the quick tests
        std::string error;
    } cases[]{
        {{}, "NoSuchSuite.NoSuchTest", 1, {}, "no test ran, as --gtest_filter=NoSuchSuite.NoSuchTest names"},
        {{}, all, 0, {0, 1, 2, 3}, ""},
        {{"GTEST_TOTAL_SHARDS=2", "GTEST_SHARD_INDEX=0"}, all, 0, {0, 2}, ""},
        {{"GTEST_TOTAL_SHARDS=2", "GTEST_SHARD_INDEX=1"}, all, 0, {1, 3}, ""},
        {{"GTEST_TOTAL_SHARDS=5", "GTEST_SHARD_INDEX=4"}, all, 1, {}, "holds none of the tests"},
        {{"GTEST_TOTAL_SHARDS=2", "GTEST_SHARD_INDEX=0"}, QUICK[0], 1, {}, "splits a run of many tests"},
    };
    for (const auto& [sharding, filter, status, ran, error] : cases) {
        SCOPED_TRACE(filter + (sharding.empty() ? "" : ", " + sharding.back()));
        std::vector<std::string> command{"env"};
        command.insert(command.end(), sharding.begin(), sharding.end());
        command.insert(command.end(), {program, "--gtest_filter=" + filter});
        ChildProcess run(command);
        EXPECT_EQ(run.exitStatus(), status) << run.output() << run.errors();
        for (int test = 0; test < std::ssize(QUICK); ++test) {
            // Named on a line of its own as it starts apart, or by gtest as it runs here.
            const std::string output = '\n' + run.output();
            const bool wasNamed = output.find('\n' + QUICK[test] + '\n') != std::string::npos ||
                                  output.find("] " + QUICK[test] + '\n') != std::string::npos;
            EXPECT_EQ(wasNamed, std::ranges::count(ran, test) == 1) << QUICK[test] << '\n' << run.output();
        }
        EXPECT_THAT(run.errors(), HasSubstr(error));
    }
}

} // namespace
} // namespace zorvane
