/*
 * Runs the splash as a chain in which each stage starts the next: a short wait, the emojis fade
 * in, the bar rises, then the filling grows. The work is done just before the filling starts:
 * window art is preloaded and claim goals are granted. When the filling is full, the application
 * is told to delete the screen.
 */
#include "shell/loading_screen.hpp"

#include "app/main.hpp"
#include "runtime/tween.hpp"
#include "state/award_goal.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/screen.hpp"
#include "toolkit/waiter.hpp"

namespace zorvane {
namespace {

constexpr double BAR_RISE = 400;
constexpr int TICKS_BEFORE_EMOJIS = 6;
constexpr int TICKS_BEFORE_FILLING = 45;
constexpr double FILLING_SECONDS = 1.5;

constexpr AwardGoals CLAIM_GOALS{{10, ACH_CLAIM_10},   {20, ACH_CLAIM_20},   {30, ACH_CLAIM_30},
                                 {40, ACH_CLAIM_40},   {50, ACH_CLAIM_50},   {75, ACH_CLAIM_75},
                                 {100, ACH_CLAIM_100}, {150, ACH_CLAIM_150}, {200, ACH_CLAIM_200},
                                 {250, ACH_CLAIM_250}, {300, ACH_CLAIM_300}, {400, ACH_CLAIM_400},
                                 {500, ACH_CLAIM_500}};

// These open in the middle of a screen, where there is no time to read them.
constexpr const char* WINDOWS[] = {"shell/PopUpWindow", "rewards/LeaderboardsWindow",
                                   "rewards/SurpriseWindow", "rewards/ShareWindow"};

} // namespace

LoadingScreen::LoadingScreen() : ScreenTemplate("shell/LoadingScreen", "ctxLoadingScreen") {}

void LoadingScreen::buildScreen() {
    ScreenTemplate::buildScreen();
    filling.scaleX = 0;
    // The bar waits 400 points below its place, and callLoadingBar takes off the same amount. As
    // that move is relative, the shift for long screens below is kept.
    bar.y += BAR_RISE;
    emojis.alpha = 0;
    if (Screen::isScreenReallyLong()) {
        emojis.y -= 120;
        bar.y -= 100;
        filling.y -= 100;
    }
    Waiter::after(TICKS_BEFORE_EMOJIS, {this, &LoadingScreen::callEmojis});
}

void LoadingScreen::callEmojis() {
    Tween::to(emojis, 0.25, {.alpha = 1, .onComplete = {this, &LoadingScreen::callLoadingBar}});
}

void LoadingScreen::callLoadingBar() {
    Main::playSound(SND_WHIP_IN);
    Tween::to(bar, 0.5, {.y = by(-BAR_RISE)});
    // These ticks count from the start of the bar's rise, not from its end.
    Waiter::after(TICKS_BEFORE_FILLING, {this, &LoadingScreen::startLoading});
}

void LoadingScreen::startLoading() {
    std::ranges::for_each(WINDOWS, Symbol::preload);
    // An award counts only when it is both unlocked and claimed. With 35 of them, the goals of 10,
    // 20 and 30 are reached.
    const auto claimed = std::ranges::count_if(
        SharedInterface::awards, [](const Award& award) { return award.unlocked && award.claimed; });
    grantReachedGoals(static_cast<int>(claimed), CLAIM_GOALS);
    // The filling takes a fixed 1.5 seconds and does not measure the loading, which has been
    // called for above.
    Tween::to(
        filling, FILLING_SECONDS,
        {.scaleX = 1, .ease = Ease::Linear, .onComplete = {Main::mainObject, &Main::deleteLoadingScreen}});
}

} // namespace zorvane
