// zorvane-tests. The game keeps its state in static members, so every test gets a process of its own.
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>

namespace {

bool passesAlone(const std::string& name) {
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=" + name;
    std::string brief = "--gtest_brief=1";
    char* const arguments[]{program.data(), filter.data(), brief.data(), nullptr};
    std::cout << name << std::endl;
    pid_t child = 0;
    int status = 0;
    return posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) == 0 &&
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

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new OneProcessEach);
    return RUN_ALL_TESTS();
}
