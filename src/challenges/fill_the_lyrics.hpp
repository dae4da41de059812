// Fill the lyrics: the player spells the missing words of a song, against a rival who scores on a timer. Each
// finished word sends a monster across, which is only a show: letters alone win points.
#pragma once

#include "challenges/challenge_sketch.hpp"
#include "challenges/letter_tiles.hpp"
#include "challenges/lyrics.hpp"

namespace zorvane {

class FillTheLyricsChallenge : public ChallengeSketch {
public:
    FillTheLyricsChallenge();

    void init() override;
    void start() override;

    // The word that is open for presses, if any.
    const std::optional<WordPuzzle>& openPuzzle() const { return puzzle; }

private:
    void adjustLayout();
    void showTitle();
    void enableGame();
    void leaveForWantOfLyrics();

    void onNextRound();
    void onTouch(const Event& event) override;
    void onRightLetter(Clip& tile);
    void onWrongLetter(Clip& tile);
    void finishRound();

    void onUpdate() override;
    void playOpponentsLetter();

    Enemy& monsterOf(int slot) const;
    void playKillAnim(int killer);
    void burstVictimOf(int killer);
    void reviveVictimOf(int killer);

    void onGameOver() override;
    ResultLines resultLines() const override;
    void checkAchievements() const override;

    Clip& fillHud = child("fillHud");
    Clip& board = fillHud.child("board");
    Clip& feedback = child("feedback");
    LetterTiles tiles{fillHud};

    // By slot, as the art places them.
    std::array<double, 2> targetX{};
    std::array<double, 2> monsterX{};

    std::optional<Lyrics> lyrics;
    std::optional<WordPuzzle> puzzle;
    int kills = 0;          // words that the player has finished
    int _aiAccumulated = 0; // the opponent's letters since its last word
};

} // namespace zorvane
