// A file, child, frame or label that the art lacks. The message is one line that names it.
#pragma once

#include <stdexcept>

namespace zorvane {

struct ArtError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace zorvane
