/*
 * Points standard error at /dev/null while at least one object lives, with a count under one mutex
 * that lets the first constructor redirect it and the last destructor put it back.
 */
#include "platform/muted_errors.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <mutex>

namespace zorvane {

namespace {

std::mutex silence;
// Both while `silence` is held.
int overlapping = 0;
int original = -1;

} // namespace

MutedErrors::MutedErrors() {
    const std::scoped_lock held(silence);
    if (overlapping++ == 0) {
        // The copy has to be made before dup2 replaces the descriptor, or nothing would be left to
        // restore.
        original = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0); // not for the programs that the game starts
        const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(sink, STDERR_FILENO);
        ::close(sink);
    }
}

MutedErrors::~MutedErrors() {
    const std::scoped_lock held(silence);
    if (--overlapping == 0) {
        ::dup2(original, STDERR_FILENO);
        ::close(original);
        original = -1;
    }
}

void MutedErrors::writeThrough(std::string_view text) {
    const std::scoped_lock held(silence);
    const int errors = overlapping > 0 ? original : STDERR_FILENO;
    while (!text.empty()) {
        const ssize_t written = ::write(errors, text.data(), text.size());
        if (written <= 0) {
            return;
        }
        // A write may take only part of the text, so the rest goes round again.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace zorvane
