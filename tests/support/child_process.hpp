// A program that a test starts, and that never outlives it.
#pragma once

#include "drive/temporary_folder.hpp"

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zorvane {

// Asks again and again, in real time, for a minute at most.
bool eventually(const std::function<bool()>& condition);

class ChildProcess {
public:
    explicit ChildProcess(std::vector<std::string> command, const std::string& input = "");
    ~ChildProcess();

    // Waits for its end. Like a shell, answers 128 plus the number of a signal that killed it.
    int exitStatus();
    // Asks it to end.
    int terminate();
    pid_t processId() const { return id; }
    // So far.
    std::string output() const;
    std::string errors() const;

private:
    TemporaryFolder streams;
    pid_t id = 0;
    std::optional<int> status;
};

} // namespace zorvane
