/*
 * Prints the benchmark's table to standard output as Markdown, a row as soon as its figure is
 * known, and counts the rows that miss their target. Nothing is kept but that count.
 */
#include "bench/report.hpp"

#include "platform/files.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace zorvane {

Report::Report() {
    // Flushes at each line even into a pipe or file, and has to come before the first output.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("| %-62s | %8s | %-8s | %-6s |\n", "", "Figure", "Target", "");
    std::printf("|%s|---------:|----------|--------|\n", std::string(64, '-').c_str());
}

void Report::heading(const std::string& title) const {
    double load = 0;
    getloadavg(&load, 1);
    char text[100];
    std::snprintf(text, sizeof text, "**%s** (load %.1f)", title.c_str(), load);
    std::printf("| %-62s | %8s | %8s | %6s |\n", text, "", "", "");
}

void Report::note(const std::string& what, double figure) const {
    std::printf("| %-62s | %8.4g | %8s | %6s |\n", what.c_str(), figure, "", "");
}

void Report::atMost(const std::string& what, double figure, double target) {
    row(what, figure, "<=", target, figure <= target);
}

void Report::atLeast(const std::string& what, double figure, double target) {
    row(what, figure, ">=", target, figure >= target);
}

void Report::row(const std::string& what, double figure, const char* relation, double target, bool holds) {
    // The verdict uses the full figure, not the printed one: 16.04 against at most 16 prints as 16
    // and is missed.
    std::printf("| %-62s | %8.3g | %s %-5g | %-6s |\n", what.c_str(), figure, relation, target,
                holds ? "holds" : "MISSED");
    missed += holds ? 0 : 1;
}

// Sorts its own copy and rounds the position down: of 200 samples, the 99th percentile is at index
// 197. An empty list throws.
double percentile(std::vector<double> samples, int percent) {
    std::ranges::sort(samples);
    return samples.at((samples.size() - 1) * percent / 100);
}

double memoryOf(pid_t process, const std::string& measure) {
    const std::string status = Files::read("/proc/" + std::to_string(process) + "/status").value();
    // From "VmRSS:    2048 kB", stod skips the blanks, stops at the unit and gives 2048, hence 2
    // MiB.
    return std::stod(status.substr(status.find(measure + ':') + measure.size() + 1)) / 1024;
}

} // namespace zorvane
