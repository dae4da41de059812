// The advertising manager of both editions: each slot gets its network's adapter, over that network's kit.
#pragma once

#include "services/ads/ad_kits.hpp"
#include "services/ads/ad_manager.hpp"

namespace zorvane {

class DeviceAdManager : public AdManager {
public:
    DeviceAdManager(AdKits kits, int gap, Callback<> videoRewardedFunc, Callback<> videoClosedFunc);

private:
    Ref<Adapter> createAdapter(Network slot, const Ids& ids) override;

    AdKits kits;
};

} // namespace zorvane
