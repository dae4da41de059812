// zorvane-tests. The game keeps its state in static members, so every test gets a process of its own.
// A run of many tests may be split with GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX; a run of none fails.
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

// What splits a run between processes, which a test's own process must not inherit: it would find its one
// test in another part, and run nothing.
constexpr std::string_view SHARDING[]{
    "GTEST_TOTAL_SHARDS=", "GTEST_SHARD_INDEX=", "GTEST_SHARD_STATUS_FILE="};

bool isSharding(std::string_view variable) {
    for (const std::string_view name : SHARDING) {
        if (variable.starts_with(name)) {
            return true;
        }
    }
    return false;
}

bool passesAlone(const std::string& name) {
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=" + name;
    std::string brief = "--gtest_brief=1";
    char* const arguments[]{program.data(), filter.data(), brief.data(), nullptr};
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) {
        if (!isSharding(*variable)) {
            environment.push_back(*variable);
        }
    }
    environment.push_back(nullptr);
    std::cout << name << std::endl;
    pid_t child = 0;
    int status = 0;
    return posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data()) == 0 &&
           waitpid(child, &status, 0) == child && status == 0;
}

class OneProcessEach : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest& tests) override {
        if (tests.test_to_run_count() <= 1) {
            return;
        }
        std::string failures;
        for (int s = 0; s < tests.total_test_suite_count(); ++s) {
            const testing::TestSuite& suite = *tests.GetTestSuite(s);
            for (int t = 0; t < suite.total_test_count(); ++t) {
                const std::string name = std::string(suite.name()) + '.' + suite.GetTestInfo(t)->name();
                if (suite.GetTestInfo(t)->should_run() && !passesAlone(name)) {
                    failures += "FAILED: " + name + '\n';
                }
            }
        }
        std::cout << '\n' << tests.test_to_run_count() << " tests ran.\n" << failures << std::flush;
        std::_Exit(failures.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
    }
};

// A process that runs the test of a death test, rather than a run of its own.
bool isDeathTest() {
    return !GTEST_FLAG_GET(internal_run_death_test).empty();
}

std::string shardingAsked() {
    const char* total = std::getenv("GTEST_TOTAL_SHARDS");
    const char* index = std::getenv("GTEST_SHARD_INDEX");
    if (!total && !index) {
        return "";
    }
    return std::string("GTEST_SHARD_INDEX=") + (index ? index : "") +
           " of GTEST_TOTAL_SHARDS=" + (total ? total : "");
}

// One test named whole, as ctest runs each: splitting it leaves every part but the first with nothing.
bool namesOneTest(const std::string& filter) {
    return !filter.empty() && filter.find_first_of("*?:-") == std::string::npos;
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const std::string sharding = shardingAsked();
    const bool listing = GTEST_FLAG_GET(list_tests);
    if (!sharding.empty() && !listing && !isDeathTest() && namesOneTest(GTEST_FLAG_GET(filter))) {
        std::cerr << "zorvane-tests: " << sharding << " splits a run of many tests, not the one test "
                  << GTEST_FLAG_GET(filter) << ": unset them, and split a run of ctest with its -I\n";
        return EXIT_FAILURE;
    }
    testing::UnitTest::GetInstance()->listeners().Append(new OneProcessEach);
    const int status = RUN_ALL_TESTS();
    if (status == 0 && !listing && testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::cerr << "zorvane-tests: no test ran, as "
                  << (sharding.empty() ? "--gtest_filter=" + GTEST_FLAG_GET(filter) + " names none"
                                       : sharding + " holds none of the tests that the filter names")
                  << '\n';
        return EXIT_FAILURE;
    }
    return status;
}
