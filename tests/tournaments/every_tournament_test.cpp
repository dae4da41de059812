// Each tournament from the picker to its end, with its challenge's scripted player.
#include "tournaments/tournament_fixture.hpp"

namespace zorvane {
namespace {

class EveryTournament : public TournamentTest, public testing::WithParamInterface<int> {
protected:
    void playMatch() {
        const WeakRef<ChallengeSketch> match = &the<ChallengeSketch>();
        const auto player = contestants.at(app().targetMinigame).join(*game, *match);
        // Gives the player one move before each tick. Running out of patience fails nothing here;
        // it is left for arriveAt to report.
        for (int tick = 0; tick < Driver::PATIENCE_TICKS && !match->isOver(); ++tick) {
            player->play();
            game->wait();
        }
        // A key still held would carry over into the next round.
        releaseKeys();
    }
};

TEST_P(EveryTournament, RunsSixRoundsToItsEnd) {
    const int row = GetParam();
    // Even rows play on a tall screen and odd ones on a short one, which covers both without
    // running each tournament twice.
    boot({.game = {.screenWidth = 1080, .screenHeight = row % 2 == 0 ? 1920 : 1440}}).grantAll();
    enter(row);
    ASSERT_EQ(Tournament::instance->index, row);
    const int member = Tournament::playerMember();

    int points = 0;
    for (int round = 0; round < Tournament::TOTAL_ROUNDS; ++round) {
        // Read before the round starts, since currentRound has moved on by the time the standings
        // return.
        const Tournament::Seats seats = Tournament::instance->getRoundData();
        startRound();
        EXPECT_EQ(ChallengeContainer::characterVector,
                  std::vector(seats.begin(), seats.begin() + slotCount(Tournament::instance->type)));
        playMatch();
        // Added up while the match is still there, to be compared with the total that the
        // standings show at the end.
        points += container().getScoreWithID(PLAYER_SIDE);
        arriveAt(Main::STANDINGS_SCREEN);
        ASSERT_EQ(Tournament::instance->currentRound, round + 1);
    }
    const int position = Tournament::instance->getPlayerPosition();
    const std::string rank = std::to_string(position + 1);
    EXPECT_EQ(game->value("text:name" + rank), MEMBER_NAMES[member]);
    EXPECT_EQ(game->number("text:points" + rank), points);
    shoot("played" + std::to_string(row));

    // Taken before the tap, which leads to the payment.
    const auto creditsBefore = ShopManager::getInstance().credits;
    game->tap("startBtn");
    if (position < Tournament::PODIUM_PLACES) {
        arriveAt(Main::PODIUM_SCREEN);
        watchCeremony();
        game->tap("backBtn");
    }
    arriveAt(Main::GAME_MENU);
    // Indexed by the position, which counts from 0: third place pays 120 and fourth nothing,
    // whatever the tournament.
    const std::array prizes{Tournament::data[row].p1, Tournament::data[row].p2, 120, 0};
    EXPECT_EQ(ShopManager::getInstance().credits - creditsBefore, prizes[position]);
    EXPECT_EQ(SharedInterface::tournamentData[row].hasWon, position == 0);
    EXPECT_FALSE(Tournament::isActive());
}

INSTANTIATE_TEST_SUITE_P(, EveryTournament, testing::Range(0, TOTAL_TOURNAMENTS));

} // namespace
} // namespace zorvane
