/*
 * Plays and checks the game in which a word blanked out of a lyric is spelled from letter tiles. A
 * scripted player runs it through the shared EveryChallenge suite, and the tests below drive
 * matches by tapping tiles. The helpers read the open puzzle and the tiles from the running
 * challenge, so a test has to boot, begin a match and wait for a word before it presses a letter.
 * Lyrics written by the test itself make the words on the board predictable.
 */
#include "challenges/challenge_test.hpp"
#include "challenges/fill_the_lyrics.hpp"
#include "platform/device.hpp"
#include "platform/files.hpp"
#include "shell/top_bar.hpp"

#include <gmock/gmock.h>

#include <set>

namespace zorvane {
namespace {

using testing::HasSubstr;

// Empty between words, so a caller tests it before dereferencing. The cast to a reference throws
// std::bad_cast if another game is running.
const std::optional<WordPuzzle>& puzzleOf(const ChallengeSketch& challenge) {
    return dynamic_cast<const FillTheLyricsChallenge&>(challenge).openPuzzle();
}

// Those on offer: first the word's own, in its order, then the decoys.
std::vector<Clip*> tilesOf(const ChallengeSketch& challenge) {
    std::vector<Clip*> tiles;
    for (int i = 0; i < 12; ++i) {
        // A used tile is no longer mouse-enabled and so drops out, which makes the list shrink as
        // the word is spelled.
        if (Clip& tile = challenge.child("fillHud.letter" + std::to_string(i)); tile.mouseEnabled) {
            tiles.push_back(&tile);
        }
    }
    return tiles;
}

// Presses the last tile that has, or has not, the needed letter.
void pressLetter(Driver& game, const ChallengeSketch& challenge, bool isRight = true) {
    const std::vector<Clip*> tiles = tilesOf(challenge);
    // Searching from the back finds a decoy first when a wrong letter is wanted, and the last copy
    // when the right letter occurs more than once. If no tile fits, nothing is tapped. A puzzle
    // has to be open here, since its next letter is read for each tile.
    const auto found = std::find_if(tiles.rbegin(), tiles.rend(), [&](const Clip* tile) {
        return (LetterTiles::letterOf(*tile) == puzzleOf(challenge)->nextLetter()) == isRight;
    });
    if (found != tiles.rend()) {
        game.tap((*found)->localToGlobal({}));
    }
}

// A letter every 0.6 seconds, and every tenth of them wrong.
class Speller : public ScriptedPlayer {
public:
    using ScriptedPlayer::ScriptedPlayer;

    void play() override {
        // The count moves on only while a word is open, because && stops before the increment.
        // Since 360 is ten times 36, the tenth press is the wrong one.
        if (puzzleOf(challenge) && ++ticks % 36 == 0) {
            pressLetter(game, challenge, ticks % 360 != 0);
        }
    }

private:
    int ticks = 0;
};

INSTANTIATE_TEST_SUITE_P(FillTheLyrics, EveryChallenge,
                         contestant<Speller>(CHALLENGE_FILL_THE_LYRICS, {.seeds = 2}));

class FillTheLyricsTest : public ChallengeTest {
protected:
    // Starts the game from a folder in which these are the only lyrics.
    void bootWith(const std::map<std::string, std::string>& files) {
        // The links are built from the old application directory, so they have to be made before
        // it is replaced; afterwards each would point at itself. The assets folder of the copy is
        // a real directory in which just art and data are links.
        boot();
        Device& device = Device::current();
        const std::filesystem::path copy = device.storageDirectory / "installed";
        std::filesystem::create_directories(copy / "assets");
        for (const char* folder : {"assets/art", "assets/data", "Sounds"}) {
            std::filesystem::create_directory_symlink(device.applicationDirectory / folder, copy / folder);
        }
        device.applicationDirectory = copy;
        for (const auto& [title, text] : files) {
            ASSERT_TRUE(Files::replace(Lyrics::folder() / (title + ".json"), text));
        }
    }

    // A failed assertion returns from this helper but not from the test that called it.
    void awaitWord() {
        ASSERT_TRUE(game->until([&] { return puzzleOf(the<ChallengeSketch>()).has_value(); }, 110));
    }

    void spellWord() {
        awaitWord();
        // The puzzle is looked up again after each press, because the last letter closes it. If no
        // word came up in time, the loop does not run at all.
        while (puzzleOf(the<ChallengeSketch>())) {
            pressLetter(*game, the<ChallengeSketch>());
        }
    }

    std::string sheet() const { return game->value("text:board.label"); }
};

TEST(WordPuzzle, AsksOnlyLaterWordsOfThreeToNineLetters) {
    std::set<std::string> asked;
    for (int i = 0; i < 200; ++i) {
        // FIRST is left out as the opening word, OF and OR are too short, and WATERMELON has ten
        // letters. The apostrophe is dropped, which turns "it's" into ITS, and a no-break space
        // does not split a word, which gives FIGJAM. Many random draws are needed to see every
        // candidate.
        asked.insert(WordPuzzle("First of all, it's\nmarmalade, watermelon or fig\u00a0jam ").word());
    }
    EXPECT_THAT(asked, testing::ElementsAre("ALL", "FIGJAM", "ITS", "MARMALADE"));
    for (const char* part : {"Alone", "Toast is up ", "A watermelon", " 12345 o'k", "\n"}) {
        EXPECT_FALSE(WordPuzzle::canBeMadeOf(part)) << part;
    }
}

TEST_F(FillTheLyricsTest, LettersScoreHintAndFillTheBlank) {
    // Parts are sung by number and not by their order in the file: p1, then p2, whose words are
    // too short, then p3. As there is no p4, p5 is not reached and the song starts over at p1.
    bootWith({{"Soap", R"({"p3": "My duck", "p1": "<b> a_b Bubble's!", "p2": "la la", "p5": "Not sung"})"}});
    const ChallengeSketch& match = begin(CHALLENGE_FILL_THE_LYRICS);
    EXPECT_EQ(match.text("fillHud.board.label").text(), "Drafted Song:\n Soap");
    awaitWord();
    EXPECT_EQ(sheet(), "<b> a_b ______'_!");
    // BUBBLES has seven letters, so this first word comes without decoys.
    EXPECT_EQ(tilesOf(match).size(), 7);

    // An error at zero leaves the score at zero. The three right letters then earn 3, and the next
    // error takes one back, which leaves 2.
    pressLetter(*game, match, false);
    EXPECT_EQ(match.score(PLAYER_SIDE), 0);
    for (int letters = 0; letters < 3; ++letters) {
        pressLetter(*game, match);
    }
    EXPECT_EQ(sheet(), "<b> a_b Bub___'_!");

    // The word's later two Bs are used up, so the hint has to fall on its first.
    pressLetter(*game, match, false);
    EXPECT_EQ(match.score(PLAYER_SIDE), 2);
    EXPECT_TRUE(match.child("fillHud.letter0").isPlaying());

    // With 26 points the next word gets two decoys. The four letters left of BUBBLES and the four
    // of DUCK bring the score to 26 + 4 + 4 = 34.
    setScores({26});
    spellWord();
    awaitWord();
    EXPECT_EQ(sheet(), "My ____") << "a part without a word to ask is skipped";
    EXPECT_EQ(tilesOf(match).size(), 4 + 2);
    spellWord();
    game->tap(tilesOf(match).front()->localToGlobal({}));
    EXPECT_EQ(match.score(PLAYER_SIDE), 34) << "a leftover decoy costs nothing";
    awaitWord();
    EXPECT_EQ(sheet(), "<b> a_b ______'_!");
}

TEST_F(FillTheLyricsTest, QuickWordsLeaveTheCastInPlaceAndEarnTheirAwards) {
    bootWith({{"Short", R"({"p1": "A cat"})"}});
    const ChallengeSketch& match = begin(CHALLENGE_FILL_THE_LYRICS);
    const double monsterX = match.child("enemy0").x;
    // CAT is the one word that can be asked, so it comes back each time: fifteen rounds of three
    // letters make the 45 points and 15 kills expected below.
    for (int words = 0; words < 15; ++words) {
        spellWord();
    }
    game->wait(90);
    EXPECT_EQ(match.child("enemy0").x, monsterX);
    EXPECT_TRUE(match.charVec[OPPONENT_SLOT]->hair.visible);
    EXPECT_EQ(match.charVec[OPPONENT_SLOT]->scaleX, -1);

    game->until([&] {
        // Setting the scores again at each check keeps the opponent from catching up before the
        // match ends.
        setScores({45, 0});
        return match.isOver();
    });
    EXPECT_TRUE(ChallengeContainer::challengeGoalsData ==
                (ResultLines{{{"Winner!", -1, 60}, {"Points", 45, 45}, {"Kills", 15, 15}}}));
    EXPECT_TRUE(hasAward(ACH_LYRICS_NICE_POINTS) && hasAward(ACH_LYRICS_MANY_KILLS));
    EXPECT_FALSE(hasAward(ACH_LYRICS_MANY_POINTS));
}

TEST_F(FillTheLyricsTest, BadFilesAreNamedAndPassedOver) {
    // Each file fails in its own way: broken JSON, a list at the top, a number as a part, no word
    // long enough, no p1 to start from, and no content.
    const std::map<std::string, std::string> files{
        {"Cut Off", R"({"p1": "Half a)"}, {"List", R"(["Not an object"])"},    {"Number", R"({"p1": 7})"},
        {"Hum", R"({"p1": "Mm mm mm"})"}, {"Gap", R"({"p2": "Starts late"})"}, {"Blank", ""},
    };
    bootWith(files);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Lyrics::draw());
    const std::string warnings = testing::internal::GetCapturedStderr();
    for (const auto& [title, text] : files) {
        EXPECT_THAT(warnings, HasSubstr(title + ".json"));
    }
    EXPECT_THAT(warnings, HasSubstr("Moon Cheese.json"));
    // Six files and 49 further warnings make 55 lines, so a file reported twice, or a message
    // broken over two lines, fails here too.
    EXPECT_EQ(std::ranges::count(warnings, '\n'), files.size() + 49);

    begin(CHALLENGE_FILL_THE_LYRICS);
    game->wait(90);
    EXPECT_EQ(game->value("popup"), "No lyrics!");
    EXPECT_EQ(screenId(), Main::GAME_SELECTORSCREEN);
    EXPECT_EQ(app().topBar->y, app().getTopBarHomeY());
    run("tap btnOk \n wait 60");
    EXPECT_EQ(game->value("popup"), "");

    // A part without a word to spell is passed over, and the song goes on with the next.
    ASSERT_TRUE(Files::replace(Lyrics::folder() / "Good.json", R"({"p1": "Mm hm", "p2": "All right"})"));
    // The new file was written after a draw had failed, so this passes only if a later match looks
    // at the folder again.
    begin(CHALLENGE_FILL_THE_LYRICS);
    awaitWord();
    EXPECT_EQ(sheet(), "All _____");
}

} // namespace
} // namespace zorvane
