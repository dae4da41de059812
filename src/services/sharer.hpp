// Shares a text with a screenshot of the game, and opens the store page and the social accounts' pages.
#pragma once

#include "runtime/display_object.hpp"
#include "services/sharing_kit.hpp"

namespace zorvane {

class Sharer : public Object {
public:
    // `mainUrl` is the store page, which follows every shared text.
    Sharer(Ref<SharingKit> kit, DisplayObject& caller, std::string mainUrl = "");

    // Through the system's share sheet.
    void launchFacebook(const std::string& message);
    void launchTwitter(const std::string& message);
    void launchInstagram();

    void openStoreUrl(bool displayPrompt = false);
    void openInstagramPage(const std::string& user);
    void openInstagramPageWithoutPrompt(const std::string& user);
    void openTwitterProfilePage(const std::string& account);
    void displayAlert(const std::string& title, const std::string& text);

    // The share sheet's picture, under the documents folder, as each edition names it.
    static constexpr char IOS_PICTURE[] = "Test/Test.jpg";
    static constexpr char ANDROID_PICTURE[] = "MyZorvane/MyZorvaneTemp.png";
    std::string cacheDirPath = IOS_PICTURE;

private:
    void openInstagramWebPage(const std::string& user);

    Ref<SharingKit> kit;
    DisplayObject& caller;
    std::string mainUrl;
};

} // namespace zorvane
