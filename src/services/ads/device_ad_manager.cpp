/*
 * Builds the adapter for a network slot by joining that network's kit with its ids and, for all
 * but AdMob, the manager's two callbacks. The kits are held here and the callbacks come from the
 * base class.
 */
#include "services/ads/device_ad_manager.hpp"

#include "services/ads/ad_colony_adapter.hpp"
#include "services/ads/admob_adapter.hpp"
#include "services/ads/applovin_adapter.hpp"
#include "services/ads/chartboost_adapter.hpp"
#include "services/ads/vungle_adapter.hpp"

namespace zorvane {

DeviceAdManager::DeviceAdManager(AdKits kits, int gap, Callback<> videoRewardedFunc,
                                 Callback<> videoClosedFunc)
    : AdManager(gap, std::move(videoRewardedFunc), std::move(videoClosedFunc)), kits(std::move(kits)) {}

Ref<Adapter> DeviceAdManager::createAdapter(Network slot, const Ids& ids) {
    const Callback<>& rewarded = videoRewardedFunc;
    const Callback<>& closed = videoClosedFunc;
    switch (slot) {
    case ADMOB:
        // Ids are read by position, and at() throws std::out_of_range if the list is too short:
        // AdMob and Chartboost need two, Vungle one, AdColony three.
        return make<AdmobAdapter>(kits.admob, ids.at(0), ids.at(1));
    case CHARTBOOST:
        return make<ChartboostAdapter>(kits.chartboost, ids.at(0), ids.at(1), rewarded, closed);
    case APPLOVIN:
        return make<ApplovinAdapter>(kits.applovin, rewarded, closed);
    case VUNGLE:
        return make<VungleAdapter>(kits.vungle, ids.at(0), rewarded, closed);
    case ADCOLONY:
        return make<AdColonyAdapter>(kits.adColony, ids.at(0), ids.at(1), ids.at(2), rewarded, closed);
    }
    return nullptr;
}

} // namespace zorvane
