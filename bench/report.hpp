// The benchmark's table, printed a row at a time, and the measures that go into it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace zorvane {

using Milliseconds = std::chrono::duration<double, std::milli>;
using std::chrono::steady_clock;

class Report {
public:
    Report();

    void heading(const std::string& title) const;
    // A figure without a target.
    void note(const std::string& what, double figure) const;
    void atMost(const std::string& what, double figure, double target);
    void atLeast(const std::string& what, double figure, double target);
    int missedTargets() const { return missed; }

private:
    void row(const std::string& what, double figure, const char* relation, double target, bool holds);

    int missed = 0;
};

double percentile(std::vector<double> samples, int percent);
// A line of a process's status, such as "VmRSS" or "VmHWM", in mebibytes (the kernel counts in KiB).
double memoryOf(pid_t process, const std::string& measure);

} // namespace zorvane
