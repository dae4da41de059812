/*
 * Copies the shared text to the clipboard, then opens a window that shows the title, the text, the
 * picture's path and its media type.
 */
#include "services/stand_ins/desktop_sharing.hpp"

#include "platform/desktop.hpp"
#include "services/stand_ins/system_window.hpp"

namespace zorvane {

namespace {

class ShareSheet : public SystemWindow {
public:
    ShareSheet(const std::string& title, const std::string& message, const std::filesystem::path& picture,
               const std::string& type)
        : SystemWindow("services/ShareSheet") {
        name = "shareSheet";
        text("title").setText(title);
        text("message").setText(message);
        text("path").setText(picture.string());
        text("type").setText(type);
        onTap("btnOk", {this, &ShareSheet::close});
    }
};

} // namespace

bool DesktopSharing::openShareSheet(const std::string& title, const std::string& text,
                                    const std::filesystem::path& picture, const std::string& type) {
    // Stops before a window is made, so a failed copy leaves only the alert that `Sharer` shows on
    // false.
    if (!Desktop::current().copyText(text)) {
        return false;
    }
    make<ShareSheet>(title, text, picture, type);
    return true;
}

} // namespace zorvane
