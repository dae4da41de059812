// A disk with no room left, even for the superuser: no file may grow while this lives.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace zorvane {

class FullDisk {
public:
    FullDisk() : oldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &oldLimit);
        const rlimit fewBytes{4, oldLimit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &fewBytes);
    }
    FullDisk(const FullDisk&) = delete;
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, oldHandler);
    }

private:
    void (*oldHandler)(int);
    rlimit oldLimit{};
};

} // namespace zorvane
