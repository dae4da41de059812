/*
 * Plays and checks the quiz in which three emojis stand for a song title. The helpers find the
 * asked title by looking up the emojis on the board in SONG_LIST, then tap an option that matches
 * it or one that does not. Both the scripted player and the tests answer this way, and they wait
 * until the three options are open before each new question. The tests cover the points for runs
 * of right answers and the order in which songs are drawn.
 */
#include "challenges/challenge_test.hpp"
#include "challenges/song_quiz.hpp"

#include <set>

namespace zorvane {
namespace {

// The title that the board's emojis stand for.
std::string_view songOnBoard(const ChallengeSketch& challenge) {
    const auto shown = [&](const char* name) -> std::string_view {
        return challenge.child("fillHud.board").text(name).text();
    };
    for (const QuizRow& row : SONG_LIST) {
        for (const QuizSong& song : row) {
            // All three emojis have to match in the same order. If two entries shared them, the
            // first in the table would be returned.
            if (song.emojis == std::array{shown("emoji1"), shown("emoji2"), shown("emoji3")}) {
                return song.title;
            }
        }
    }
    throw CheckFailed("the board shows no song");
}

std::vector<Clip*> optionsOf(const ChallengeSketch& challenge) {
    return {&challenge.child("fillHud.opt1"), &challenge.child("fillHud.opt2"),
            &challenge.child("fillHud.opt3")};
}

bool isAsking(const ChallengeSketch& challenge) {
    // Options that have been answered leave frame 1 or are hidden, which is how the next question
    // is told from the last.
    return std::ranges::all_of(optionsOf(challenge), [](const Clip* option) {
        return option->visible && option->currentFrame() == 1;
    });
}

void answer(Driver& game, const ChallengeSketch& challenge, bool isRight) {
    for (const Clip* option : optionsOf(challenge)) {
        // For a wrong answer this picks the first option with another title, and for a right one
        // the option whose label equals the title.
        if ((option->text("label").text() == songOnBoard(challenge)) == isRight) {
            game.tap(option->localToGlobal({}));
            return;
        }
    }
    throw CheckFailed("the asked title is not among the options");
}

// Reads for a second, and errs once in eight questions.
class QuizFan : public ScriptedPlayer {
public:
    using ScriptedPlayer::ScriptedPlayer;

    void play() override {
        // Time between questions is not counted, because the increment is reached only while a
        // question is open.
        if (isAsking(challenge) && ++ticks % 60 == 0) {
            answer(game, challenge, ticks % 480 != 0);
        }
    }

private:
    int ticks = 0;
};

INSTANTIATE_TEST_SUITE_P(GuessTheSong, EveryChallenge, contestant<QuizFan>(CHALLENGE_GUESS_THE_SONG));

class GuessTheSongTest : public ChallengeTest {
protected:
    const ChallengeSketch& awaitQuestion() {
        const ChallengeSketch& match = the<ChallengeSketch>();
        // EXPECT is used because a fatal assertion cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(game->until([&] { return isAsking(match); }, 200));
        return match;
    }
};

TEST_F(GuessTheSongTest, RunsMultiplyPointsAndAnErrorCostsTheFlawlessAward) {
    struct Case {
        std::vector<bool> answers;
        int points;
        int bestCombo;
        bool isFlawless;
    };
    // A run raises the points per answer to at most 3, and an error starts it again: 1 + 2 + 3 +
    // 3, nothing, then 1 makes 10. The best combo goes on counting past that limit and reaches 4.
    // The case with the error comes first, since the award would stay once earned.
    const Case cases[] = {
        {{true, true, true, true, false, true}, 1 + 2 + 3 + 3 + 1, 4, false},
        {{true, true, true}, 1 + 2 + 3, 3, true},
    };
    boot();
    for (const Case& each : cases) {
        const ChallengeSketch& match = begin(CHALLENGE_GUESS_THE_SONG);
        for (const bool isRight : each.answers) {
            answer(*game, awaitQuestion(), isRight);
            answer(*game, match, true); // a second try, which does not count
        }
        game->until([&] {
            // The player's own score is written back unchanged while the rivals are held at zero,
            // so the win is certain.
            setScores({match.score(PLAYER_SIDE), 0, 0, 0});
            return match.isOver();
        });
        const ResultLines lines{{{"Winner!", -1, 70},
                                 {"Points", each.points, each.points},
                                 {"Best Combo", each.bestCombo, each.bestCombo}}};
        EXPECT_TRUE(ChallengeContainer::challengeGoalsData == lines) << each.points;
        EXPECT_EQ(hasAward(ACH_EMOJIS_NO_ERROR), each.isFlawless);
    }
}

TEST_F(GuessTheSongTest, QuestionsDoNotRepeatAcrossMatchesUntilTheTableIsUsedUp) {
    boot();
    std::set<std::pair<std::string, std::string>> entries; // a title, and one beside it to tell its row
    std::set<double> rightPlaces;
    for (int asked = 0; asked < 70; ++asked) {
        // A second match starts at question 35, so the songs already asked have to be remembered
        // from one match to the next.
        if (asked % 35 == 0) {
            begin(CHALLENGE_GUESS_THE_SONG);
        }
        const ChallengeSketch& match = awaitQuestion();
        const bool isNew = entries.emplace(songOnBoard(match), game->value("text:opt2.label")).second;
        // Questions 0 to 58 all have to be new; repeats are accepted from 59 on.
        EXPECT_TRUE(isNew || asked >= 59) << asked;
        rightPlaces.insert(match.child("fillHud.opt1").y);
        answer(*game, match, true);
    }
    // The first option has to turn up at three different heights, so its place cannot give the
    // answer away.
    EXPECT_EQ(rightPlaces.size(), 3);
}

} // namespace
} // namespace zorvane
