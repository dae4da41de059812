/*
 * Walks through the picker, the standings and the prize ceremony at two screen heights, checking
 * what is shown, paid and unlocked. The ceremony is reached without playing six rounds: endWith
 * writes the final scores and opens the standings, then celebrate taps on to the prize and answers
 * the coins gained. SetUp grants everything, so a test that needs something locked first takes it
 * back in SharedInterface.
 */
#include "services/sharer.hpp"
#include "tournaments/tournament_fixture.hpp"

namespace zorvane {
namespace {

// Rows of Tournament::data, counted from 0. challengeData goes by challenge id less one instead.
constexpr int PAIRS = 0;
constexpr int FOOTBALL = 2;
constexpr int CARS = 8;

// Keeps the text of the latest post, so that a test can read what would have been shared.
struct PhoneWithSocialApps : SharingKit {
    bool openShareSheet(const std::string&, const std::string&, const std::filesystem::path&,
                        const std::string&) override {
        return true;
    }
    bool isInstalled(SocialApp) const override { return true; }
    void post(SocialApp, const std::string& text, const Image&) override { posted = text; }

    std::string posted;
};

// The parameter is the height of a screen 1080 wide.
class TournamentScreens : public TournamentTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override { boot({.game = {.screenWidth = 1080, .screenHeight = GetParam()}}).grantAll(); }

    static int frameOf(std::string_view path) { return findVisible<Clip>(path)->currentFrame(); }

    // Sets up the final standings, with the player in that position on so many points.
    void endWith(int row, int position, int points) {
        Tournament::init(row);
        Tournament& tournament = *Tournament::instance;
        // Seat 0 is the player's. Position 2 on 20 points gives seats 0, 1 and 2 the scores 15 + 5
        // = 20 and seat 3 just its 5, so two are level with the player and placed ahead.
        for (int seat = 0; seat < 4; ++seat) {
            // Those ahead are only level, which is enough against the player.
            tournament.standings[tournament.rounds[0][seat]].scores = {
                seat <= position ? points - 5 : 0, 1, 1, 1, 1, 1};
        }
        // With the last round behind it, the start button leads on to the prizes instead of a
        // match.
        tournament.currentRound = Tournament::TOTAL_ROUNDS;
        game->perform([&] { app().navigateTo(Main::STANDINGS_SCREEN); });
        arriveAt(Main::STANDINGS_SCREEN);
    }

    // Answers the coins paid.
    double celebrate(const std::string& moment) {
        const double before = game->number("credits");
        game->tap("startBtn");
        game->wait(142);
        shoot(moment + "-early");
        game->wait(90);
        shoot(moment + "-middle");
        watchCeremony();
        game->wait(260);
        game->closeAdverts();
        shoot(moment);
        return game->number("credits") - before;
    }
};

TEST_P(TournamentScreens, ThePickerTurnsPagesAndNeedsFiveWins) {
    // With row 3 taken away the third page is the last, which the swipe of -700 below runs into.
    SharedInterface::tournamentData[3].hasAcquired = false;
    SharedInterface::tournamentData[1].hasWon = true;
    // One win short of the five that open this tournament; the next line gives the other challenge
    // just enough.
    SharedInterface::challengeData[CHALLENGE_PAIRS - 1] = 4;
    SharedInterface::challengeData[CHALLENGE_VOLLEYBALL - 1] = 5;
    openPicker();
    shoot("locked");
    game->tap("startBtn");
    run("wait 60 \n expect popup == Locked!");
    shoot("locked-alert");
    // The alert is still open, so this swipe must not turn the page: the first prize stays at 760.
    swipe(-450);
    run("tap btnOk \n wait 60 \n expect text:prize1 == 760");

    // A distance and the page it should end on. 100 is too short to turn a page and 130 is enough,
    // -450 turns one page and not two, and swipes past either end change nothing.
    const std::pair<double, int> swipes[] = {{450, 1}, {-100, 1}, {-130, 2}, {-450, 3}, {-700, 3}, {130, 2}};
    for (const auto& [distance, page] : swipes) {
        swipe(distance);
        EXPECT_EQ(findVisible("container")->x, 384 - (page - 1) * 800) << distance;
        EXPECT_EQ(game->number("text:prize2"), Tournament::data[page - 1].p2);
        EXPECT_EQ(frameOf("infoBox.trophy"), page == 2 ? 3 : 1);
        EXPECT_EQ(findVisible("leftArrow") != nullptr, page > 1);
        EXPECT_EQ(findVisible("rightArrow") != nullptr, page < 3);
    }
    shoot("won");
    game->tap("startBtn");
    arriveAt(Main::STANDINGS_SCREEN);
    EXPECT_EQ(Tournament::instance->index, 1);
}

TEST_P(TournamentScreens, ARoundCountsOnceAndOnlyTheStandingsLetThePlayerLeave) {
    enter(FOOTBALL);
    shoot("standings-first");
    startRound();
    run("wait 30 \n tap pauseBtn \n wait 30");
    shoot("pause");
    for (const char* button : {"btnRestart", "btnQuit"}) {
        EXPECT_LT(findVisible(button)->alpha, 0.5);
        game->tap(button);
        game->wait(90);
    }
    game->tap("btnResume");
    // A weak reference, so that the check after the standings arrive can tell that the match is
    // gone.
    const WeakRef<ChallengeSketch> match = &the<ChallengeSketch>();
    ASSERT_TRUE(game->until([&] { return match->isOver(); }));
    arriveAt(Main::STANDINGS_SCREEN);
    EXPECT_FALSE(match);

    // Coming back from another screen must not count the round again: round 1 has its score, round
    // 2 is still a dash.
    for (const auto& [tab, screen] : {std::pair{"prizeNotification", Main::STAR_SCREEN},
                                      {"settingsNotification", Main::SETTINGS_SCREEN}}) {
        game->tap(tab);
        arriveAt(screen);
        game->tap("backBtn");
        arriveAt(Main::STANDINGS_SCREEN);
        EXPECT_NE(game->value("text:i1_1"), "-");
        EXPECT_EQ(game->value("text:i1_2"), "-");
        EXPECT_EQ(frameOf("roundLabel"), 2);
    }
    shoot("standings-second");

    run("tap backBtn \n wait 60 \n expect popup == Leave? \n tap btnNo \n wait 60");
    EXPECT_TRUE(Tournament::isActive());
    run("tap backBtn \n wait 60 \n tap btnYes");
    arriveAt(Main::GAME_MENU);
    EXPECT_FALSE(Tournament::isActive());
}

TEST_P(TournamentScreens, TheStandingsCanBeBrowsed) {
    enter(PAIRS);
    shoot("standings-duel");
    const DisplayObject& table = *findVisible("rightTable");
    // The table moves 105 a round from 760 until it meets its end: round 6 would put it at 340,
    // but it stops at 439. One more swipe changes nothing.
    for (const auto& [round, tableX] :
         {std::pair{2, 760}, {3, 655}, {4, 550}, {5, 445}, {6, 439}, {6, 439}}) {
        swipe(-200, findVisible("container")->y);
        EXPECT_EQ(frameOf("roundLabel"), round);
        EXPECT_EQ(table.x, tableX);
    }
    // A swipe over the table itself scrolls it back without changing the round.
    swipe(600, 400);
    EXPECT_EQ(table.x, 760);
    EXPECT_EQ(frameOf("roundLabel"), 6);
}

TEST_P(TournamentScreens, AWinPaysAndUnlocksTheNext) {
    // Locked, so that the two swipes at the end can show that one row was opened and no more.
    for (int row = 1; row < TOTAL_TOURNAMENTS; ++row) {
        SharedInterface::tournamentData[row].hasAcquired = false;
    }
    // This win becomes the fifth, enough for the award at 5 and not for the one at 10.
    SharedInterface::tournamentData[PAIRS].wins = 4;
    endWith(PAIRS, 0, 40);
    shoot("standings-final");
    EXPECT_EQ(celebrate("podium1"), 760);
    EXPECT_TRUE(hasAward(ACH_TOURNAMENT_1ST));
    EXPECT_TRUE(hasAward(ACH_TOURNAMENT_PAIRS_TORVIN + Tournament::playerMember()));
    EXPECT_TRUE(hasAward(ACH_TOURNAMENT_PAIRS_WIN_5) && hasAward(ACH_TOURNAMENT_PAIRS_NICE_SCORE));
    EXPECT_FALSE(hasAward(ACH_TOURNAMENT_PAIRS_WIN_10) || hasAward(ACH_TOURNAMENT_PAIRS_AMAZING_SCORE));
    EXPECT_FALSE(hasAward(ACH_ALL_TOURNAMENTS));

    openPicker();
    swipe(-300);
    swipe(-300);
    EXPECT_EQ(findVisible("container")->x, 384 - 800);
}

TEST_P(TournamentScreens, TheLesserPlacesPayLessAndUnlockNothing) {
    endWith(CARS, 1, 66);
    EXPECT_EQ(celebrate("podium2"), 400);
    EXPECT_TRUE(hasAward(ACH_TOURNAMENT_2ND) && hasAward(ACH_TOURNAMENT_CARS_AMAZING_SCORE));
    game->tap("backBtn");
    arriveAt(Main::GAME_MENU);

    endWith(FOOTBALL, 2, 20);
    EXPECT_EQ(celebrate("podium3"), 120);
    EXPECT_TRUE(hasAward(ACH_TOURNAMENT_3RD));
    const auto phone = make<PhoneWithSocialApps>();
    app().sharer = make<Sharer>(phone, app());
    game->tap("ttBtn");
    EXPECT_EQ(phone->posted, "I've finished the Football League in 3rd! Can you beat me?! #MyZorvane ");
    game->tap("backBtn");
    arriveAt(Main::GAME_MENU);

    endWith(FOOTBALL, 3, 20);
    EXPECT_EQ(celebrate("fourth"), 0);
    EXPECT_EQ(screenId(), Main::GAME_MENU);
    EXPECT_FALSE(Tournament::isActive() || hasAward(ACH_TOURNAMENT_1ST));
    EXPECT_TRUE(std::ranges::none_of(SharedInterface::tournamentData, &TournamentRecord::hasWon));
}

TEST_P(TournamentScreens, AnImpatientChampionLosesNothing) {
    // With the earlier rows won, CARS completes the set.
    for (int row = 0; row < CARS; ++row) {
        SharedInterface::tournamentData[row].hasWon = true;
    }
    endWith(CARS, 0, 20);
    const double before = game->number("credits");
    // Kept as a point because the loop goes on tapping there whether or not the tab can be found
    // at that moment.
    const Point settingsTab = findVisible("settingsNotification")->localToGlobal({});
    game->tap("startBtn");
    arriveAt(Main::PODIUM_SCREEN);
    for (int tick = 0; tick < 600 && screenId() == Main::PODIUM_SCREEN; ++tick) {
        game->tap(settingsTab);
        game->wait();
    }
    EXPECT_EQ(screenId(), Main::SETTINGS_SCREEN);
    EXPECT_EQ(game->number("credits") - before, 780);
    EXPECT_TRUE(hasAward(ACH_ALL_TOURNAMENTS));
}

INSTANTIATE_TEST_SUITE_P(, TournamentScreens, testing::Values(1440, 1920));

} // namespace
} // namespace zorvane
