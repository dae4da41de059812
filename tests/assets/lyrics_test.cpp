/*
 * Checks the words and pictures of the song challenges against the list of titles. Each song's
 * file must load completely and share no line with another, and each couplet must fit its text
 * field at a readable size. The quiz table must tell the songs of a row apart by emojis the font
 * can draw. Every test boots the game before it touches lyrics or clips.
 */
#include "challenges/lyrics.hpp"
#include "challenges/song_quiz.hpp"
#include "platform/files.hpp"
#include "state/song_titles.hpp"
#include "support/game_test.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <set>

namespace zorvane {
namespace {

using SongWords = GameTest;

TEST_F(SongWords, EverySongHasAFileOfCoupletsOfItsOwn) {
    boot();
    // Together with the loading of every title below, equal numbers mean that no file is left over
    // without a song.
    EXPECT_EQ(Files::list(Lyrics::folder()).size(), SONG_TITLES.size());
    // Declared outside the loop, so a line repeated in another song is caught as well as one
    // repeated in its own.
    std::set<std::string> lines;
    for (const std::string_view title : SONG_TITLES) {
        SCOPED_TRACE(title);
        const std::filesystem::path file = Lyrics::folder() / (std::string(title) + ".json");
        const std::optional<Lyrics> lyrics = Lyrics::load(file);
        ASSERT_TRUE(lyrics);
        EXPECT_GE(lyrics->parts.size(), 12);

        // No part is skipped or cut off by a gap in the numbers; the one more is the empty last part.
        EXPECT_EQ(nlohmann::json::parse(*Files::read(file)).size(), lyrics->parts.size() + 1);
        for (const std::string& part : lyrics->parts) {
            EXPECT_TRUE(part.size() >= 24 && part.size() <= 119) << part;
            // Exactly two lines, each of one or more characters from this set; anything else, such
            // as a curly quote, fails.
            EXPECT_THAT(part, testing::MatchesRegex("[-A-Za-z0-9 '\"(),.:?!]+\n[-A-Za-z0-9 '\"(),.:?!]+"));
            const std::size_t lineBreak = part.find('\n');
            for (const std::string& line : {part.substr(0, lineBreak), part.substr(lineBreak + 1)}) {
                EXPECT_TRUE(lines.insert(line).second) << "sung twice: " << line;
            }
        }
    }
}

TEST_F(SongWords, EveryCoupletIsReadableOnTheSheet) {
    boot();
    // The couplets go into the same clip and field, through the markup of a puzzle, so the size
    // measured includes what that markup does.
    const auto sheet = make<Clip>("challenges/LyricSheet");
    TextField& label = sheet->text("label");
    for (const std::filesystem::path& file : Files::list(Lyrics::folder())) {
        const Lyrics lyrics = Lyrics::load(file).value();
        for (const std::string& part : lyrics.parts) {
            label.setHtmlText(WordPuzzle(part).markup());
            EXPECT_GE(label.shownFontSize(), 36) << part;
        }
    }
}

TEST_F(SongWords, TheQuizTellsEverySongFromTheOthersInItsRow) {
    boot();
    const auto board = make<Clip>("challenges/QuizBoard");
    board->gotoAndStop(2);
    TextField& window = board->text("emoji1");
    std::set<std::string_view> titles;
    for (const QuizRow& row : SONG_LIST) {
        // Started afresh for each row, since an emoji may serve different songs in different rows.
        std::map<std::string_view, const QuizSong*> owners;
        for (const QuizSong& song : row) {
            SCOPED_TRACE(song.title);
            titles.insert(song.title);
            for (const std::string_view emoji : song.emojis) {
                // try_emplace() leaves an existing entry alone, so this yields the first song that
                // used the emoji. One song may repeat its own, but a second song in the row fails.
                EXPECT_EQ(owners.try_emplace(emoji, &song).first->second, &song) << emoji;
                window.setText(emoji);
                EXPECT_TRUE(window.hasEveryGlyph()) << emoji;
                // A sequence the font cannot join is drawn as several pictures side by side and
                // comes out too wide.
                EXPECT_THAT(window.width(), testing::AllOf(testing::Gt(100), testing::Lt(190)))
                    << emoji << " is not one picture";
            }
        }
    }
    // The set drops titles that occur in more than one row, so this counts different songs.
    EXPECT_EQ(titles.size(), 59);
    EXPECT_THAT(titles, testing::IsSupersetOf(SONG_TITLES));
}

} // namespace
} // namespace zorvane
