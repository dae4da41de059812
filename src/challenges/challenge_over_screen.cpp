/*
 * Presents the result as a chain of callbacks: showLine slides a line in, triggerScoreUpdate
 * counts its reward up, and finishUpdate pays it and starts the next line or, after the last,
 * finishBuildProcess. Only then do clicks count and the back button return. On the compact layout
 * the lower lines also climb over the first to make room for the retry button, and
 * restoreScreenState undoes that for a shared picture.
 */
#include "challenges/challenge_over_screen.hpp"

#include "app/main.hpp"
#include "challenges/challenge_container.hpp"
#include "challenges/challenge_table.hpp"
#include "runtime/tween.hpp"
#include "shell/results.hpp"
#include "shell/top_bar.hpp"
#include "state/award_goal.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/number_updater.hpp"
#include "toolkit/screen.hpp"
#include "toolkit/waiter.hpp"

#include <charconv>

namespace zorvane {

namespace {

// On the compact layout the retry button has no place of its own, and takes that of the last line.
constexpr int COMPACT_FRAME = 1;
constexpr int TALL_FRAME = 2;
constexpr int LAST_LINE = 2;

constexpr double SLIDE_SECONDS = 0.3;
constexpr double LINE_SLIDE = 60; // points
constexpr double BUTTON_SLIDE = 50;
constexpr double BELOW_SCREEN_Y = 1200;

constexpr double LOWEST_MULTIPLIER = 0.5;
constexpr double MULTIPLIER_LIMIT = 11;
constexpr int MAX_COINS_PER_LINE = 500;
constexpr int AD_DELAY_TICKS = 24;
constexpr int VIDEO_CREDIT = 80;

// Pairs of a coin total for the whole screen and the award that goes with it.
constexpr AwardGoals PAY_OUT_AWARDS{
    {120, ACH_CHALLENGE_TOTAL_120}, {150, ACH_CHALLENGE_TOTAL_150}, {200, ACH_CHALLENGE_TOTAL_200}};

} // namespace

// ---- Set-up

ChallengeOverScreen::ChallengeOverScreen()
    : ScreenTemplate("challenges/ChallengeOverScreen", "ctxChallengeOver"),
      lines(ChallengeContainer::challengeGoalsData) {}

void ChallengeOverScreen::buildScreen() {
    layOut();
    showHeader();
    setHud();
    for (int line = 0; line <= LAST_LINE; ++line) {
        const ResultLine& result = lines[line];
        Clip& row = item(line);
        row.alpha = 0;
        row.text("itemname").setText(captionOf(result));
        row.text("itemamount").setText(result.value < 0 ? "-" : std::to_string(result.value));
        row.child("itemicon").gotoAndStop(result.label);
        // Read after layOut has raised the rows, so that it is the final resting place. Moving the
        // lines for the retry button and back relies on it.
        lineY[line] = row.y;
    }
    // Hidden until finishBuildProcess, since leaving earlier would cut off the lines that are
    // still to be paid.
    Main::mainObject->topBar->backBtn.visible = false;
    SharedInterface::incrementChallengePlays();
    showLine(0);
}

void ChallengeOverScreen::layOut() {
    // The frame has to be set first, as isCompact reads it back.
    gotoAndStop(Screen::isScreenReallyLong() ? TALL_FRAME : COMPACT_FRAME);
    if (isCompact()) {
        // An extra height of 90 lifts the header by 60 and the middle parts by 30, which spreads
        // the space between them.
        const double extra = Screen::getAdditionalHeight();
        child("header").y -= extra * 2 / 3;
        for (Clip* middle : {&child("hud"), &item(0), &item(1), &item(2)}) {
            middle->y -= extra / 3;
        }
    }
    // The button starts 50 too low and the toast 50 too far right, both transparent; their tweens
    // take that back.
    Clip& retryBtn = child("retryBtn");
    retryBtn.alpha = 0;
    retryBtn.y += BUTTON_SLIDE;
    Clip& sharingToast = child("sharingToast");
    sharingToast.alpha = 0;
    sharingToast.x += BUTTON_SLIDE;
}

void ChallengeOverScreen::showHeader() {
    const int id = Main::mainObject->targetMinigame;
    const std::string& gameName = ChallengeTable::getLabel(id);
    child("header.gameicon").gotoAndStop(gameName);
    // Only the title is replaced; the icon's frame still goes by the label.
    text("header.gametitle").setText(id == CHALLENGE_GUESS_THE_SONG ? "3 Emojis \n1 Song" : gameName);
}

void ChallengeOverScreen::setHud() {
    ScoreHud& hud = child<ScoreHud>("hud");
    hud.showMatch(ChallengeContainer::matchType, ChallengeContainer::characterVector);
    for (int side = 1; side <= std::ssize(ChallengeContainer::scoreData); ++side) {
        hud.score(side).display(ChallengeContainer::scoreData[side - 1]);
    }
}

std::string ChallengeOverScreen::captionOf(const ResultLine& line) {
    std::string caption(line.label);
    // A value of 0 would divide by zero below, and a negative one has no units to pay for.
    if (line.value <= 0 || line.reward == 0 || line.label == "Final Position") {
        return caption;
    }
    // Worked back from the reward, which countLine has rounded down. Five units at 0.5 pay 2,
    // which gives 0.4 here, and the lower limit turns that into x0.5 again. A reward of 20 for a
    // value of 1 reaches the upper limit and gets no multiplier.
    const double multiplier = std::max(static_cast<double>(line.reward) / line.value, LOWEST_MULTIPLIER);
    if (multiplier == 1 || multiplier >= MULTIPLIER_LIMIT) {
        return caption;
    }
    // The array starts as zeros and its last element is kept out of reach of to_chars, so the text
    // always ends in a zero.
    std::array<char, 32> digits{};
    std::to_chars(digits.data(), &digits.back(), multiplier);
    return caption + " (x" + digits.data() + ')';
}

Clip& ChallengeOverScreen::item(int line) const {
    return child("item" + std::to_string(line + 1));
}

bool ChallengeOverScreen::isCompact() const {
    return currentFrame() == COMPACT_FRAME;
}

// ---- The lines, one after another

void ChallengeOverScreen::showLine(int line) {
    // Set back by as much as the tween adds, so the line ends where it belongs.
    item(line).x -= LINE_SLIDE;
    Tween::to(item(line), SLIDE_SECONDS,
              {.x = by(LINE_SLIDE),
               .alpha = 1,
               .onComplete = {this, &ChallengeOverScreen::triggerScoreUpdate, line}});
    Main::playSound(SND_WHIP_IN);
    // The button comes in while the last line is still sliding: that tween moves x and these move
    // y, so they do not clash.
    if (line == LAST_LINE && isCompact()) {
        showRetryBtnOnSmallScreens();
    }
}

void ChallengeOverScreen::triggerScoreUpdate(int line) {
    // The total takes the reward in full, while finishUpdate pays at most 500 of it: a line of 700
    // adds 700 here and hands over 500.
    totalCoins += lines[line].reward;
    Results::countUp(lines[line].reward, item(line).text("itemmoney"),
                     {this, &ChallengeOverScreen::finishUpdate, line});
    NumberUpdater::start(totalCoins, text("total.totalScore"));
}

void ChallengeOverScreen::finishUpdate(int line) {
    // A line that pays nothing shows no coin and makes no sound, but still passes on to the next.
    if (const int reward = lines[line].reward; reward > 0) {
        item(line).child("itemcoin").visible = true;
        Main::mainObject->getCoins(std::min(reward, MAX_COINS_PER_LINE));
        Main::playSound(SND_CASH);
    }
    if (line < LAST_LINE) {
        showLine(line + 1);
    } else {
        finishBuildProcess();
    }
}

void ChallengeOverScreen::finishBuildProcess() {
    Main::mainObject->topBar->backBtn.visible = true;
    // The compact layout has brought its button in already, with the last line.
    if (!isCompact()) {
        Tween::to(child("retryBtn"), SLIDE_SECONDS, {.y = by(-BUTTON_SLIDE), .alpha = 1});
    }
    Tween::to(child("sharingToast"), SLIDE_SECONDS, {.x = by(-BUTTON_SLIDE), .alpha = 1});
    Main::playSound(SND_WHIP_OUT);
    // Listening starts only now, so a tap on a retry button that is already in view does nothing
    // until every line is paid.
    listen(*this, Event::CLICK, {this, &ChallengeOverScreen::handleClick});

    // The stars come now, so that a quick retry cannot lose them. Advertising waits for the buttons.
    grantReachedGoals(totalCoins, PAY_OUT_AWARDS);
    Waiter::after(AD_DELAY_TICKS, {this, &ChallengeOverScreen::advanceAdvertising});
    ScreenTemplate::buildScreen();
}

void ChallengeOverScreen::advanceAdvertising() {
    Main::mainObject->onAdTriggered();
    SharedInterface::incrementVideoAccumulated(VIDEO_CREDIT);
}

// ---- The buttons

void ChallengeOverScreen::handleClick(const Event& event) {
    if (event.target->name == "retryBtn") {
        Main::playSound(SND_HIT);
        Main::mainObject->initSelectedGame();
    } else if (Results::isShareButton(*event.target)) {
        Main::playSound(SND_HIT);
        restoreScreenState();
        Results::shareBy(*event.target);
    }
}

void ChallengeOverScreen::showRetryBtnOnSmallScreens() {
    // Also runs a second time, from restoreScreenState, which is why the targets are absolute
    // places and not distances.
    isShifting = true;
    Tween::to(item(1), SLIDE_SECONDS, {.y = lineY[0]});
    Tween::to(item(2), SLIDE_SECONDS, {.y = lineY[1]});
    // A proportion of 1.5 or more gives full size and a place 27 above the third line's; 1.2 gives
    // a size of 0.8 and a place 57 above it.
    const double size = std::min(Screen::getProportion() / 1.5, 1.0);
    Tween::to(child("retryBtn"), SLIDE_SECONDS,
              {.y = lineY[2] - 45 + (size - 0.88) * 150,
               .scale = size,
               .alpha = 1,
               .onComplete = {this, &ChallengeOverScreen::finishShifting}});
}

void ChallengeOverScreen::finishShifting() {
    isShifting = false;
}

// Uncovers the first line for a moment, so that a shared picture shows all three.
void ChallengeOverScreen::restoreScreenState() {
    // The order of the tests matters: on the tall layout the flag must stay untouched, as nothing
    // there would clear it. While the lines are moving, a second share leaves them alone.
    if (!isCompact() || std::exchange(isShifting, true)) {
        return;
    }
    item(1).y = lineY[1];
    item(2).y = lineY[2];
    child("retryBtn").y = BELOW_SCREEN_Y;
    // The flag stays set through this delay and the tweens after it, until finishShifting.
    Tween::delayedCall(SLIDE_SECONDS, {this, &ChallengeOverScreen::showRetryBtnOnSmallScreens});
}

} // namespace zorvane
