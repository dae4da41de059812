// What the sharer needs of the platform: its share sheet and the two social apps.
#pragma once

#include "platform/image.hpp"
#include "runtime/object.hpp"

#include <filesystem>
#include <string>

namespace zorvane {

enum class SocialApp { Twitter, Instagram };

class SharingKit : public Object {
public:
    // False when the sheet cannot be opened. `type` is the picture's media type, which its file's name
    // need not tell.
    virtual bool openShareSheet(const std::string& title, const std::string& text,
                                const std::filesystem::path& picture, const std::string& type) = 0;
    virtual bool isInstalled(SocialApp app) const = 0;
    // Only for an installed app. Reports nothing back.
    virtual void post(SocialApp app, const std::string& text, const Image& picture) = 0;
};

} // namespace zorvane
