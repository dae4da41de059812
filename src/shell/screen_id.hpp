// The full screens. An id is also the frame of the top bar's caption.
#pragma once

namespace zorvane {

enum class ScreenId {
    TITLE_SCREEN = 1,
    SHOP_SELECTOR_SCREEN,
    SHOP_CATEGORY_SCREEN,
    GAME_SELECTORSCREEN,
    STAR_SCREEN,
    GAME_OVER_SCREEN,
    SETTINGS_SCREEN,
    GAME_CONTAINER,
    GAME_MENU,
    BONUS_SCREEN,
    CHALLENGE_CONTAINER,
    CHALLENGE_OVER_SCREEN,
    TOURNAMENT_SCREEN,
    STANDINGS_SCREEN,
    PODIUM_SCREEN
};

constexpr bool isGameContainer(ScreenId id) {
    return id == ScreenId::GAME_CONTAINER || id == ScreenId::CHALLENGE_CONTAINER;
}

} // namespace zorvane
