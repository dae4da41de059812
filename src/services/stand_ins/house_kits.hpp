// The house advertising kit, speaking each of the five networks' languages. It needs no account, always has
// a card and a video in stock, and has neither banners nor a more-apps page.
#pragma once

#include "services/ads/ad_kits.hpp"

namespace zorvane {

AdKits makeHouseKits();

} // namespace zorvane
