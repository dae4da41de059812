#include "platform/driver_leaks.hpp"

#ifdef __SANITIZE_ADDRESS__

// Fontconfig links its caches by offsets, which the leak checker cannot follow.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

#endif
