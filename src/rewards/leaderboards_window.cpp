/*
 * Fills a book of pages with the player's scores, wins, purchases and trophies. Each page is a
 * frame of one clip, and setFrame is the single way to turn to it: it moves the clip, runs the
 * method that fills that page, then colours the text. The clip's current frame is the page number,
 * so no field holds it. The figures are read from SharedInterface and the shop whenever a page is
 * shown, and shared helpers print the lists that run over two pages.
 */
#include "rewards/leaderboards_window.hpp"

#include "app/main.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/string_utils.hpp"

namespace zorvane {
namespace {

using namespace SharedInterface;

constexpr int ROWS_PER_PAGE = 10;
constexpr int MAX_COIN_DIGITS = 4;
constexpr int TROPHY_PAGE = 7;
constexpr int EMPTY_FRAME = 1; // of a trophy's or a keepsake's place

// In the order of tournamentData, as printTournamentData uses one index for both. A name left out
// would compile and leave an empty one at the end.
constexpr std::array<std::string_view, TOTAL_TOURNAMENTS> TROPHY_NAMES{
    "Golden Brain",  "Golden Hand",  "Golden Ball", "Shiny\nStar",  "Zorvane\nPlaque",
    "Heart\nPlaque", "Golden Punch", "Golden Bird", "Winged Plaque"};

struct Keepsake {
    std::string_view clip;
    int frame;
    // A reference to the flag itself, so the constant table still tells what is owned at the
    // moment the page is drawn.
    const bool& isOwned;
};

constexpr Keepsake KEEPSAKES[] = {
    {"torv0", 2, hasDrumSticks},    {"torv1", 3, hasGlasses},   {"wend0", 4, hasHairHighlight},
    {"wend1", 5, hasShirtlessMode}, {"brisco0", 6, hasLipRing}, {"brisco1", 7, hasBeard},
    {"jorr0", 8, hasHairSpray},     {"jorr1", 9, hasPizza},     {"jorr2", 13, hasEyebrowPiercing},
    {"pets0", 10, hasSkaddle},      {"pets1", 11, hasOruvel},   {"pets2", 12, hasFlimmet}};

// Puts breaks between the numbers and none after the last, so 3 and 1 make two lines.
std::string linesOf(std::initializer_list<int> numbers) {
    std::string lines;
    for (const int number : numbers) {
        lines += (lines.empty() ? "" : "\n") + std::to_string(number);
    }
    return lines;
}

// Mark-up such as "3/12", in which the count turns from pink to green once it is complete.
std::string progressOf(int count, int total) {
    // Only an exact match is green, and 0 of 0 counts as complete.
    return std::string("<font color=\"") + (count == total ? "#009900" : "#FF4683") + "\">" +
           std::to_string(count) + "</font>/" + std::to_string(total);
}

const std::string& labelOf(int category, int index) {
    return Main::shopManager->categories[category].productVector[index].label;
}

} // namespace

LeaderboardsWindow::LeaderboardsWindow() : ModalWindow("rewards/LeaderboardsWindow") {
    Main::playSound(SND_WHIP_IN);
    addEventListener(Event::CLICK, {this, &LeaderboardsWindow::onLeaderClick});
    // On Android the award comes with opening the window, and the button that leads to
    // handleLeaderboards is hidden.
    if (Main::isAndroid()) {
        Main::mainObject->getAward(ACH_LEADERBOARDS);
        window.child("gcButton").visible = false;
    }
    setFrame(1);
}

void LeaderboardsWindow::setFrame(int page) {
    using Self = LeaderboardsWindow;
    // In page order, with page 1 at index 0. A page added to the clip needs an entry at its place
    // here, or at() throws when the player turns to it.
    static constexpr std::array FILLERS{
        &Self::printHighScores,  &Self::printWins,        &Self::printWinsPartDos,   &Self::printStats,
        &Self::printShopPartOne, &Self::printShopPartDos, &Self::printTournamentData};
    // Before anything else, because the fillers and the loop below look for fields that belong to
    // the page shown.
    window.gotoAndStop(page);
    window.child("leftBtn").visible = page > 1;
    window.child("rightBtn").visible = page < window.totalFrames();
    (this->*FILLERS.at(page - 1))();

    themeTitle(window.text("title"));
    // Stops at the first number that is missing, so a page's blocks have to be numbered from 1
    // without a gap.
    for (int number = 1; auto* block = window.find<TextField>("block" + std::to_string(number)); ++number) {
        // The trophy names take the theme's colour even in the first theme.
        if (page == TROPHY_PAGE) {
            block->setTextColor(Main::getUITextColor(false));
        } else {
            themeMessage(*block);
        }
    }
}

void LeaderboardsWindow::onLeaderClick(const Event& click) {
    const std::string& button = click.target->name;
    if (button == "okBtn") {
        removeFromParent();
    } else if (button == "leftBtn" || button == "rightBtn") {
        // The arrows are hidden on the first and the last page, which keeps this sum within the
        // book.
        setFrame(window.currentFrame() + (button == "leftBtn" ? -1 : 1));
    } else if (button == "gcButton") {
        Main::mainObject->handleLeaderboards();
    } else {
        // Leaves before the sound, so a click beside the buttons is silent.
        return;
    }
    Main::playSound(SND_HIT);
}

void LeaderboardsWindow::printHighScores() {
    std::string names;
    std::string scores;
    for (int id = 1; id <= TOTAL_MINIGAMES; ++id) {
        // Minigames count from 1 and the shop's products from 0, so minigame 1 takes its name from
        // product 0.
        names += labelOf(GAMEMODES, id - 1) + "\n";
        scores += std::to_string(getBestScore(id)) + "\n";
    }
    window.text("block1").setText(names);
    window.text("msg1").setText(scores);
    window.text("msg2").setText(totalGamesPlayed);
}

void LeaderboardsWindow::printWins() {
    printChallenges(0, ROWS_PER_PAGE);
}

void LeaderboardsWindow::printWinsPartDos() {
    printChallenges(ROWS_PER_PAGE, TOTAL_CHALLENGES);
    window.text("msg4").setText(linesOf({challengePlays, challengeWins}));
}

// Takes the challenges from `first` up to but not including `end`: 0 to 9 on one page, and from 10
// on the next. Names and wins go into separate fields, so both need one line per challenge to stay
// level.
void LeaderboardsWindow::printChallenges(int first, int end) {
    std::string names;
    std::string wins;
    for (int index = first; index < end; ++index) {
        names += labelOf(CHALLENGES, index) + "\n";
        wins += std::to_string(challengeData.at(index)) + "\n";
    }
    window.text("block1").setText(names);
    window.text("msg3").setText(wins);
}

void LeaderboardsWindow::printStats() {
    // One item in each category is not counted as bought: with 12 categories and 15 items
    // unlocked, the player bought 3.
    const int itemsBought = Main::shopManager->getTotalUnlockedOnAll() - TOTAL_CATEGORIES;
    // Set as mark-up because progressOf colours its count that way, so the line break has to be
    // mark-up too.
    window.text("msg4").setHtmlText(std::to_string(getAmountOfUnlockedStars()) + "<br>" +
                                    progressOf(getAmountOfUnlockedSurprises(), TOTAL_CHESTS));
    window.text("msg5").setText(
        linesOf({giftsOpened, spinTimes, itemsBought, videosWatched, specialGiftsTotal}));
    window.text("msgCoin").setText(StringUtils::toKFormat(totalCoins, MAX_COIN_DIGITS) + "\n");
}

void LeaderboardsWindow::printShopPartOne() {
    printCategories("msg6", 0, ROWS_PER_PAGE);
}

void LeaderboardsWindow::printShopPartDos() {
    printCategories("msg7", ROWS_PER_PAGE, TOTAL_CATEGORIES);
    for (const auto& [clip, ownedFrame, isOwned] : KEEPSAKES) {
        window.child(clip).gotoAndStop(isOwned ? ownedFrame : EMPTY_FRAME);
    }
}

// Serves both shop pages, which differ in their range and in the name of the field for the counts.
// As in printChallenges, `end` is left out.
void LeaderboardsWindow::printCategories(std::string_view field, int first, int end) {
    const ShopManager& shop = *Main::shopManager;
    std::string names;
    std::string counts;
    for (int index = first; index < end; ++index) {
        const Category& category = shop.categories[index];
        names += category.label + "\n";
        counts += progressOf(shop.getTotalUnlocked(index), std::ssize(category.productVector)) + "<br>";
    }
    window.text("block1").setText(names);
    window.text(field).setHtmlText(counts);
}

void LeaderboardsWindow::printTournamentData() {
    for (int index = 0; index < TOTAL_TOURNAMENTS; ++index) {
        const TournamentRecord& record = tournamentData.at(index);
        const std::string number = std::to_string(index + 1);
        // Frame 1 is the empty place, so the first trophy is on frame 2 and the ninth on frame 10.
        window.child("trophy" + number).gotoAndStop(record.hasWon ? EMPTY_FRAME + 1 + index : EMPTY_FRAME);
        window.text("block" + number)
            .setText(record.hasWon ? StringUtils::toUpperCase(TROPHY_NAMES[index]) : "???");
        TextField& amount = window.text("amountBlock" + number);
        amount.setText("x" + std::to_string(record.wins));
        // A single win shows the trophy alone; the count appears from "x2" on.
        amount.visible = record.wins > 1;
    }
    Main::mainObject->getAward(ACH_GALLERY);
}

} // namespace zorvane
