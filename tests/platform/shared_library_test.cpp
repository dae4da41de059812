/*
 * Checks the messages for a missing library, a broken one and a missing function, and that
 * LaterLibrary turns a failed load into a null pointer and one line on stderr.
 */
#include "drive/temporary_folder.hpp"
#include "platform/platform_error.hpp"
#include "platform/shared_library.hpp"

#include <gmock/gmock.h>

#include <fstream>

namespace zorvane {
namespace {

// Returns the message of the PlatformError that opening throws, or an empty string if it throws
// nothing. Other exceptions pass through.
std::string errorOf(const std::function<void()>& opening) {
    try {
        opening();
    } catch (const PlatformError& error) {
        return error.what();
    }
    return "";
}

// The library is opened by the member's initialiser, so constructing an Absent throws.
struct Absent {
    SharedLibrary library{"libzorvane-absent.so.0"};
};

// What the loader says, with the library's name once, and the line that the player sees.
TEST(SharedLibrary, NamesWhatIsMissingOnce) {
    const TemporaryFolder folder;
    const std::string broken = folder.path() / "libbroken.so.1";
    // These 13 bytes are fewer than an ELF header needs, hence the loader's "file too short".
    std::ofstream(broken) << "not a library";
    const struct {
        std::string soname;
        std::string error;
    } cases[]{{"libzorvane-absent.so.0", "cannot load libzorvane-absent.so.0 (no such file)"},
              {broken, "cannot load " + broken + " (file too short)"}};
    for (const auto& [soname, error] : cases) {
        EXPECT_EQ(errorOf([&] { SharedLibrary{soname}; }), error);
    }
    const SharedLibrary curl("libcurl.so.4");
    EXPECT_EQ(errorOf([&] { curl.function<void (*)()>("curl_nonesuch"); }),
              "libcurl.so.4 has no function curl_nonesuch");

    LaterLibrary<Absent> absent("plays offline");
    testing::internal::CaptureStderr();
    EXPECT_EQ(absent.load(), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zorvane: cannot load libzorvane-absent.so.0 (no such file), so the game plays offline\n");
}

} // namespace
} // namespace zorvane
