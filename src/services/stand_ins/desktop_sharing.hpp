// Sharing on a desktop: the sheet puts the text on the clipboard and says where the picture is, and neither
// social app is installed.
#pragma once

#include "services/sharing_kit.hpp"

namespace zorvane {

class DesktopSharing : public SharingKit {
public:
    bool openShareSheet(const std::string& title, const std::string& text,
                        const std::filesystem::path& picture, const std::string& type) override;
    bool isInstalled(SocialApp) const override { return false; }
    void post(SocialApp, const std::string&, const Image&) override {}
};

} // namespace zorvane
