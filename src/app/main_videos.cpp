// When advertising is shown, and what a watched video pays.
#include "app/main.hpp"
#include "platform/random.hpp"
#include "rewards/bonus_screen.hpp"
#include "rewards/offer_window.hpp"
#include "runtime/tween.hpp"
#include "services/ads/ad_manager.hpp"
#include "shell/pop_up_window.hpp"
#include "shell/sound_manager.hpp"
#include "shell/top_bar.hpp"
#include "state/shared_interface.hpp"

namespace zorvane {
namespace {

constexpr int OFFER_COINS = 450;
constexpr int FREE_COINS = 250;

// In steps of the pacing. Players with few stars get longer gaps.
constexpr int SHORTEST_GAP = 4;
// Each hundred stars missing from this number adds about one step to the gap between
// interstitials.
constexpr int STARS_FOR_SHORTEST_GAP = 300;
constexpr int FIRST_OFFER_STEP = 5;
constexpr int OFFER_INTERVAL = 20;
// Coins earned since the last offer.
constexpr int FIRST_OFFER_GAIN = 10;
constexpr int LATER_OFFER_GAIN = 500;
constexpr double OFFER_DELAY_SECONDS = 0.1;

} // namespace

void Main::initAdVars() {
    // Gains are measured from the coins held at the start, so savings from earlier sessions don't
    // trigger an offer.
    lastTotalCoins = SharedInterface::totalCoins;
    getNextGap();
    interstitialCount = offerCount = 0;
}

// With 120 stars, 180 are missing; 1.8 rounds to 2, and chance adds 0 to 2, so the gap is 6 to 8
// steps. From 300 stars on it is 4 to 6, and with none 7 to 9.
void Main::getNextGap() {
    const int starsShort = std::max(0, STARS_FOR_SHORTEST_GAP - SharedInterface::getAmountOfUnlockedStars());
    nextGap =
        SHORTEST_GAP + static_cast<int>(std::lround(Random::next() * 2) + std::lround(starsShort / 100.0));
}

void Main::onAdTriggered() {
    ++interstitialCount;
    ++offerCount;
    const int gain = SharedInterface::totalCoins - lastTotalCoins;
    // Step 5 needs a gain above 10 coins, and steps 20, 40 and so on a gain above 500. If an offer
    // is due but no video is ready, this step shows nothing; the counts stay, so an interstitial
    // that is due can follow on the next step.
    if ((offerCount == FIRST_OFFER_STEP && gain > FIRST_OFFER_GAIN) ||
        (offerCount % OFFER_INTERVAL == 0 && gain > LATER_OFFER_GAIN)) {
        if (ads->checkRewardedVideo()) {
            interstitialCount = 0;
            lastTotalCoins = SharedInterface::totalCoins;
            Tween::delayedCall(OFFER_DELAY_SECONDS, {this, &Main::showVideoDialog, VIDEO_TYPE_OFFER});
        }
    } else if (interstitialCount >= nextGap) {
        interstitialCount = 0;
        ads->showInterstitial();
        // Interstitials are cached halfway to the next one, rounded up: at step 3 for a gap of 6,
        // at step 4 for 7. The equality makes that happen once per round.
        getNextGap();
    } else if (interstitialCount == (nextGap + 1) / 2) {
        ads->cacheInterstitial();
    }
}

void Main::updateVideoTrigger() {
    topBar->updateVideoTrigger();
}

bool Main::isExtraSpinPending() const {
    return hasExtraSpinBonus && currentScreenID == BONUS_SCREEN;
}

void Main::showVideoDialog(VideoType type) {
    // A plain request turns into the extra spin while one is pending on the bonus screen. The
    // result is kept in videoType, since onVideoRewarded must later know what was promised.
    videoType = type == Plain && isExtraSpinPending() ? ExtraSpin : type;
    if (videoType == ExtraSpin) {
        addPopUp().displayMessage("Extra Spin!", "Watch a video and spin the wheel one more time?",
                                  PopUpWindow::TWO_WAY_CHOICE);
        return;
    }
    const int coins = videoType == VIDEO_TYPE_OFFER ? OFFER_COINS : FREE_COINS;
    addPopUp().displayMessage("Free coins!", "Watch a video to get " + std::to_string(coins) + " free coins?",
                              PopUpWindow::TWO_WAY_CHOICE);
}

void Main::playRewardedVideo() {
    if (!ads->checkRewardedVideo(false)) {
        showCustomAlert("Oops!", "There are no videos available at this time! Try again later!");
        return;
    }
    soundManager->stopTrack();
    // The two flags end differently: isWatchingVideo is used up by the reward, while
    // isVideoOnScreen keeps the music off until the video closes. Both are set before the video is
    // shown, ready for its callbacks.
    isWatchingVideo = isVideoOnScreen = true;
    ads->showRewardedVideo();
}

void Main::onVideoRewarded() {
    // Taking the flag and clearing it in one step means a video pays once; a second callback finds
    // it false and leaves.
    if (!std::exchange(isWatchingVideo, false)) {
        return;
    }
    if (videoType == VIDEO_TYPE_OFFER) {
        payForVideo(OFFER_COINS);
    } else if (videoType == VIDEO_TYPE_PROMO) {
        // The window that asked for the video may be gone by now, and then there is nothing to
        // tell.
        if (offerWindow) {
            offerWindow->onVideoCallback();
        }
    } else if (videoType == ExtraSpin && isExtraSpinPending()) {
        getSelectedScreen<BonusScreen>()->rebuildScreen();
    } else {
        // Takes plain videos, and also an extra spin that is no longer pending, which is paid in
        // coins instead. The number left drops before updateVideoTrigger refreshes the bar.
        --topBar->videosLeft;
        payForVideo(FREE_COINS);
    }
    updateVideoTrigger();
    videoType = Plain;
    SharedInterface::incrementVideosWatched();
    onVideoClosed();
}

void Main::payForVideo(int coins) {
    getCoins(coins);
    showCustomAlert("YAY!", "You have earned " + std::to_string(coins) + " coins!");
}

void Main::onVideoClosed() {
    // Must precede handleItemSelection, whose call to playSelectedSong is refused while a video
    // counts as being on screen. isWatchingVideo is left alone, so a reward reported after the
    // closing is still paid.
    isVideoOnScreen = false;
    topBar->backBtn.mouseEnabled = true; // it may have asked the question that led here
    handleItemSelection(SONGS);
}

} // namespace zorvane
