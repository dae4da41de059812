// Graphics and sound drivers keep a little memory for ever, and are unloaded before the leak checker could
// tell whose it is. What is allocated while one of these exists is left out of its report.
#pragma once

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace zorvane {

#ifdef __SANITIZE_ADDRESS__
using IgnoredDriverLeaks = __lsan::ScopedDisabler;
#else
struct [[maybe_unused]] IgnoredDriverLeaks {};
#endif

} // namespace zorvane
