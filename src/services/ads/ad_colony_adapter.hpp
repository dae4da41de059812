// AdColony: rewarded videos. Its kit reports everything through status texts.
#pragma once

#include "services/ads/ad_kits.hpp"
#include "services/ads/video_adapter.hpp"

namespace zorvane {

class AdColonyAdapter : public VideoAdapter {
public:
    AdColonyAdapter(Ref<AdColonyKit> kit, const std::string& appID, const std::string& videoZone,
                    const std::string& v4vcZone, Callback<> onVideoCompleted, Callback<> onVideoClosed);

    void cacheRewardedVideo() override;
    void showRewardedVideo() override;

private:
    void onStatus(const std::string& level, const std::string& code);

    Ref<AdColonyKit> adcolonyManager; // null on a device that the kit does not support
};

} // namespace zorvane
