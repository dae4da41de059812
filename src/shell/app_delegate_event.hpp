// The notices that screens, the top bar, pop-ups and games give to the application. They carry no data and
// do not rise: a listener hears them only on the object that announces them.
#pragma once

#include "runtime/display_object.hpp"

namespace zorvane {

struct AppDelegateEvent {
    static constexpr EventType DID_BUILD_SCREEN = "didBuildScreen";
    static constexpr EventType DID_DESTROY_SCREEN = "didDestroyScreen";
    static constexpr EventType DID_CLICK_ON_BACK_BTN = "didClickOnBackBtn";
    static constexpr EventType DID_CLICK_ON_INFO_BTN = "didClickOnInfoBtn";
    static constexpr EventType DID_DISMISS = "didDismissPopUp";
    static constexpr EventType DID_SELECT = "didSelect";
    static constexpr EventType DID_ACCEPT = "didAccept";
    static constexpr EventType DID_OPEN = "didOpen";
    static constexpr EventType DID_SELECT_UNAVAILABLE_OPTION = "didSelectUnavailableOption";
    static constexpr EventType DID_BUY_PRODUCT = "didBuyProduct";
    static constexpr EventType DID_FAIL_TO_BUY_PRODUCT = "didFailToBuyProduct";
    static constexpr EventType DID_CLICK_MENU_OPTION = "didClickMenuOption";
    static constexpr EventType DID_GAME_OVER = "didGameOver";
    static constexpr EventType DID_SHARE_ON_FACEBOOK = "didShareOnFacebook";
    static constexpr EventType DID_SHARE_ON_TWITTER = "didShareOnTwitter";
    static constexpr EventType DID_SHARE_ON_INSTAGRAM = "didShareOnInstagram";

    static void notify(DisplayObject& target, EventType type) {
        target.dispatchEvent({.type = type, .target = &target});
    }
};

} // namespace zorvane
