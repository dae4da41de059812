/*
 * Sends a message and the store link, with a screenshot of `caller`, through the `SharingKit`, and
 * opens web pages through `Desktop`. The share sheet gets a picture saved to disk, while the two
 * apps get the image itself and are first checked for being installed. A share that cannot go
 * ahead ends in an alert.
 */
#include "services/sharer.hpp"

#include "platform/desktop.hpp"
#include "platform/device.hpp"
#include "platform/http.hpp"
#include "platform/settings.hpp"
#include "services/stand_ins/native_alert.hpp"
#include "toolkit/memory.hpp"
#include "toolkit/screen.hpp"

namespace zorvane {

Sharer::Sharer(Ref<SharingKit> kit, DisplayObject& caller, std::string mainUrl)
    : kit(std::move(kit)), caller(caller), mainUrl(std::move(mainUrl)) {}

void Sharer::launchFacebook(const std::string& message) {
    // Must name the file that `saveScreenie` writes from the relative path.
    const std::filesystem::path picture = Device::current().documentsDirectory / cacheDirPath;
    // If the picture cannot be saved the sheet is not tried, and either failure gives the same
    // alert.
    if (!Screen::saveScreenie(caller, cacheDirPath) ||
        !kit->openShareSheet("Share your score!", message + " " + mainUrl, picture, "image/jpeg")) {
        displayAlert("Error", "Couldn't process your request.");
    }
}

void Sharer::launchTwitter(const std::string& message) {
    if (kit->isInstalled(SocialApp::Twitter)) {
        kit->post(SocialApp::Twitter, message + " " + mainUrl, Screen::getScreenie(caller));
    } else {
        displayAlert("Error", "Twitter not installed.");
    }
}

void Sharer::launchInstagram() {
    if (kit->isInstalled(SocialApp::Instagram)) {
        kit->post(SocialApp::Instagram, "", Screen::getScreenie(caller));
    } else {
        displayAlert("Error", "Instagram not installed.");
    }
}

void Sharer::openStoreUrl(bool displayPrompt) {
    if (displayPrompt) {
        // The callback comes back to this method with `displayPrompt` false, so it opens the page
        // and cannot prompt again.
        make<NativeAlert>("Rate our app!", "Having fun? Tell the band what you think of their game!",
                          Callback<>{this, &Sharer::openStoreUrl, false});
    } else {
        Desktop::current().open(mainUrl);
    }
}

void Sharer::openInstagramPage(const std::string& user) {
    make<NativeAlert>("Instagram", "Open in Instagram?",
                      Callback<>{this, &Sharer::openInstagramWebPage, user});
}

void Sharer::openInstagramWebPage(const std::string& user) {
    // Escaped because the name becomes part of an address, where a slash or a question mark would
    // change what is opened.
    Desktop::current().open(Settings::current().instagramProfileUrl + Http::escape(user));
    Memory::setFlag("hasRated", true);
}

void Sharer::openInstagramPageWithoutPrompt(const std::string& user) {
    Desktop::current().open(Desktop::PROFILE_LINK + Http::escape(user));
}

void Sharer::openTwitterProfilePage(const std::string& account) {
    Desktop::current().open(Settings::current().twitterProfileUrl + Http::escape(account));
}

void Sharer::displayAlert(const std::string& title, const std::string& text) {
    make<NativeAlert>(title, text);
}

} // namespace zorvane
