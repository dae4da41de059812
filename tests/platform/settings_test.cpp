/*
 * Writes a settings.json into a temporary folder and loads it through Settings::load, to check how
 * a file's values combine with the defaults and how a bad file is refused.
 */
#include "platform/settings.hpp"

#include "drive/temporary_folder.hpp"

#include <gmock/gmock.h>

#include <fstream>

namespace zorvane {
namespace {

Settings loadFrom(const std::string& text) {
    const TemporaryFolder folder;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // load reads the file.
    std::ofstream(folder.path() / "settings.json") << text;
    return Settings::load(folder.path());
}

TEST(Settings, OverlayTheDefaults) {
    const Settings settings =
        loadFrom(R"({"backendUrl": "https://b.example/", "ios": {"storeUrl": "https://s.example"}})");
    // The file sets backendUrl alone, so the time service falls back to that address, without its
    // closing slash.
    EXPECT_EQ(settings.timeServiceAddress(), "https://b.example");
    EXPECT_EQ(settings.ios.storeUrl, "https://s.example");
    EXPECT_EQ(settings.fallbackPlayerId, "qamtoli");
    EXPECT_FALSE(settings.isDeveloper("qamtoli") || settings.isDeveloper(""));
}

TEST(Settings, ABadOneIsNamedButNotShown) {
    const std::pair<const char*, const char*> cases[]{
        {R"({"backendSecretKey": "hush)", "is not a JSON object"},
        {R"({"backendSecretKey": "hush\r\nHost: elsewhere"})", "backendSecretKey must be one line"},
        {R"({"backendKey": "hush"})", "backendKey is not a setting"},
        {R"({"android": {"storeUrl": "file:///hush"}})", "android.storeUrl must be an http"},
        {R"({"ios": {"leaderboardIds": ["hush"]}})", "ios.leaderboardIds must hold 28"},
        {R"({"developerIds": "hush"})", "developerIds must be a list"},
    };
    for (const auto& each : cases) {
        using namespace testing;
        // Each bad file holds the word hush, so a message that quoted the file's content would
        // fail here.
        EXPECT_THAT([&] { loadFrom(each.first); },
                    ThrowsMessage<SettingsError>(AllOf(HasSubstr(each.second), Not(HasSubstr("hush")))));
    }
}

} // namespace
} // namespace zorvane
