#include "services/stand_ins/desktop_sharing.hpp"

#include "platform/desktop.hpp"
#include "services/stand_ins/system_window.hpp"

namespace zorvane {

namespace {

class ShareSheet : public SystemWindow {
public:
    ShareSheet(const std::string& title, const std::string& message, const std::filesystem::path& picture)
        : SystemWindow("services/ShareSheet") {
        name = "shareSheet";
        text("title").setText(title);
        text("message").setText(message);
        text("path").setText(picture.string());
        onTap("btnOk", {this, &ShareSheet::close});
    }
};

} // namespace

bool DesktopSharing::openShareSheet(const std::string& title, const std::string& text,
                                    const std::filesystem::path& picture) {
    if (!Desktop::current().copyText(text)) {
        return false;
    }
    make<ShareSheet>(title, text, picture);
    return true;
}

} // namespace zorvane
