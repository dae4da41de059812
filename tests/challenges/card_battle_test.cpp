/*
 * Plays the card battle by taps alone, checks how both rows lie on the screen while a card is to
 * be picked, and tests the rules for dealing and choosing on bare hands. The scripted player picks
 * a card from its own hand and taps it together with one of the computer's. The same player also
 * drives the matches with fixed hands, where the result lines and awards can be told in advance.
 */
#include "challenges/card_battle.hpp"
#include "challenges/challenge_test.hpp"
#include "runtime/stage.hpp"
#include "toolkit/screen.hpp"

#include <set>

namespace zorvane {
namespace {

using Seat = CardBattleChallenge::Seat;

// Cannot see the computer's cards, so all its skill lies in the choice of its attacker.
class Duellist : public ScriptedPlayer {
public:
    using ScriptedPlayer::ScriptedPlayer;

    // Taking the strongest living card needs only the player's own hand.
    void play() override { attackWith(match.playerSeat.hand.getHighestAttackCard()); }

    void playBadly() override {
        const auto& cards = match.playerSeat.hand.cards;
        // Pairs compare their first part first, and false sorts before true, so a living card with
        // attack 7 ranks ahead of a dead one with attack 1. The weakest living card is therefore
        // chosen.
        const auto rank = [](const CardData& card) { return std::pair(card.isDead, card.attack); };
        attackWith(static_cast<int>(std::ranges::min_element(cards, {}, rank) - cards.begin()));
    }

    void check() override {
        // The layout below is only required in this state; in the others the check passes at once.
        if (match.currentGameState != CardBattleChallenge::GAME_STATE_PICKING_FIRST_CARD) {
            return;
        }
        for (const Seat* seat : {&match.playerSeat, &match.enemySeat}) {
            // Two cards at the same x would leave the set smaller than the hand.
            std::set<double> places;
            for (int index = 0; index < CardHand::SIZE; ++index) {
                const BattleCard& card = *seat->cards[index];
                const CardData& data = seat->hand.cards[index];
                places.insert(card.x);
                EXPECT_EQ(card.visible, !data.isDead);
                // The player's cards show their names, while the computer's must show their backs.
                EXPECT_EQ(card.currentLabel(), seat == &match.playerSeat ? data.name : "Back");
                EXPECT_TRUE(card.y == seat->cards.front()->y && card.scaleX == card.iniScaleX &&
                            card.alpha == 1);
                EXPECT_TRUE(isInSight(card)) << card.name;
            }
            EXPECT_EQ(std::ssize(places), CardHand::SIZE);
        }
    }

private:
    // Wholly on the screen and clear of the score board and the pause button, which would take its taps.
    bool isInSight(const BattleCard& card) const {
        const Rect seen = card.stageBounds();
        // The visible area may begin above y 0, by the additional height of the screen.
        return seen.y >= -Screen::getAdditionalHeight() && seen.bottom() <= Stage::HEIGHT &&
               !seen.intersects(findVisible("challengeHud.scoreHud")->stageBounds()) &&
               !seen.intersects(findVisible("challengeHud.pauseBtn")->stageBounds());
    }

    // Taps both rows on every tick, in turn or not.
    void attackWith(int index) {
        if (match.currentGameState == CardBattleChallenge::GAME_STATE_SELECTING_DECK) {
            // Card indices 0 to 3 give decks 1, 2, 3 and 1.
            game.tap("deck" + std::to_string(1 + index % 3) + "_1");
        }
        // The computer's card changes with every call, starting at index 1 and wrapping to 0, so a
        // dead target cannot hold up the match for long.
        for (const BattleCard* card :
             {match.playerSeat.cards[index], match.enemySeat.cards[++taps % CardHand::SIZE]}) {
            // The tap goes to the card's initial place, wherever the card itself is at that
            // moment.
            game.tap(Point{card->iniX, card->iniY});
        }
    }

    // The cast is to a reference, so a challenge of another type throws instead of leaving a null
    // pointer.
    CardBattleChallenge& match = dynamic_cast<CardBattleChallenge&>(challenge);
    int taps = 0;
};

INSTANTIATE_TEST_SUITE_P(CardBattle, EveryChallenge,
                         contestant<Duellist>(CHALLENGE_CARD_BATTLE, {.seeds = 6}));

TEST(CardHandTest, DealsEightDifferentCardsWithArtAndRarelyAWeakHand) {
    const auto clip = make<BattleCard>();
    std::set<std::string_view> everDealt;
    int weakHands = 0;
    for (int deal = 0; deal < 200; ++deal) {
        std::set<std::string_view> dealt;
        for (const CardHand& hand : CardHand::deal()) {
            int attack = 0;
            for (const CardData& card : hand.cards) {
                clip->setCard(card);
                dealt.insert(card.name);
                attack += card.attack;
            }
            // The comparison adds 1 for a hand whose attacks sum to less than 20, else 0.
            weakHands += attack < 20;
        }
        EXPECT_EQ(dealt.size(), 8U);
        // Merging moves names out of `dealt`, so its size has to be checked before this.
        everDealt.merge(dealt);
    }
    EXPECT_EQ(everDealt.size(), 12U);
    EXPECT_LE(weakHands, 2);
}

TEST(CardHandTest, ChoosesAmongTheLivingAndTheFirstOfEquals) {
    // The 9 at index 0 belongs to a dead card and is passed over. Attack 7 is shared by 1 and 2,
    // defence 4 by 2 and 3, and the lower index wins each time. From 3 the next card wraps past
    // the dead 0 to 1.
    CardHand hand{{{{"", 9, 1, false, true}, {"", 7, 6}, {"", 7, 4}, {"", 2, 4}}}};
    EXPECT_EQ(hand.getHighestAttackCard(), 1);
    EXPECT_EQ(hand.getLowestDefendingCard(), 2);
    EXPECT_EQ(hand.getNextCard(3), 1);
    // Only index 2 is left alive, so the search goes all the way round and returns its own start.
    hand.cards[1].isDead = hand.cards[3].isDead = true;
    EXPECT_EQ(hand.getNextCard(2), 2);
}

class CardBattleTest : public ChallengeTest {
protected:
    // Plays a match in which each side holds four of one kind.
    CardBattleChallenge& playOut(const CardData& ours, const CardData& theirs) {
        auto& match = dynamic_cast<CardBattleChallenge&>(begin(CHALLENGE_CARD_BATTLE));
        // Both hands are replaced before the first tick, so the deal has no influence on the
        // outcome.
        match.playerSeat.hand.cards.fill(ours);
        match.enemySeat.hand.cards.fill(theirs);
        Duellist player(*game, match);
        // The tick limit ends a match that never finishes; it is then returned as it stands.
        for (int tick = 0; tick < Driver::PATIENCE_TICKS && !match.isOver(); ++tick) {
            player.play();
            game->wait();
        }
        return match;
    }
};

TEST_F(CardBattleTest, TheHandsDecideTheLinesAndAwards) {
    boot();
    // Every attack of 1 meets a defence of 1, so each card falls to one blow and both sides end
    // with four kills, a difference of 0.
    playOut({PIZZA_CARD, 1, 1}, {"Skull", 1, 1});
    EXPECT_TRUE((ChallengeContainer::challengeGoalsData ==
                 ResultLines{{{"Draw!", -1, 5}, {"Kills ", 4, 40}, {"Difference ", 0, 0}}}));
    EXPECT_TRUE(hasAward(ACH_CARD_BATTLE_PIZZA));
    EXPECT_FALSE(hasAward(ACH_CARD_BATTLE_NO_HERO));

    // The computer opens the second match, and its two attacks each wear a point off a defence.
    const Seat& seat = playOut({"Tumbrel", 6, 9, true}, {"Skull", 1, 1}).playerSeat;
    EXPECT_TRUE((ChallengeContainer::challengeGoalsData ==
                 ResultLines{{{"Winner!", -1, 40}, {"Kills ", 4, 40}, {"Difference ", 4, 60}}}));
    int shownDefense = 0;
    for (const BattleCard* card : seat.cards) {
        // Frames count from 1, and frame 1 shows a defence of 0.
        shownDefense += card->child("def").currentFrame() - 1;
    }
    // Four cards of defence 9 make 36, and the two points worn off leave 34.
    EXPECT_EQ(shownDefense, 4 * 9 - 2);
    EXPECT_TRUE(hasAward(ACH_CARD_BATTLE_4) && hasAward(ACH_CARD_BATTLE_NO_STARTER));
    EXPECT_FALSE(hasAward(ACH_CARD_BATTLE_3) || hasAward(ACH_CARD_BATTLE_NO_HERO));
}

} // namespace
} // namespace zorvane
