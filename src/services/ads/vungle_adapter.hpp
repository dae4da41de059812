// Vungle: rewarded videos. Its kit tells at once whether one is ready.
#pragma once

#include "services/ads/ad_kits.hpp"
#include "services/ads/video_adapter.hpp"

namespace zorvane {

class VungleAdapter : public VideoAdapter {
public:
    VungleAdapter(Ref<VungleKit> kit, const std::string& appID, Callback<> completed, Callback<> closed);

    void cacheRewardedVideo() override;
    void showRewardedVideo() override;

private:
    Ref<VungleKit> vungle; // null when the kit could not start
};

} // namespace zorvane
