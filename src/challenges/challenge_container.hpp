// The screen that hosts one challenge: it draws the opponents, plays the versus intro, keeps the scores and
// the time bar, and leaves the match's record for the result screen and the tournament.
#pragma once

#include "challenges/score_hud.hpp"
#include "minigames/game_container.hpp"

namespace zorvane {

class VsIndicator;

class ChallengeContainer : public GameContainer {
public:
    // The frames of `winLoseLabel`.
    enum Outcome { WON = 1, LOST, DRAWN };

    // ---- The record of the latest match, which outlasts the container

    static inline MatchType matchType = ONE_ON_ONE;
    static inline std::vector<int> characterVector; // member ids, by slot
    static inline std::vector<int> scoreData;       // the final scores, by side - 1
    static inline ResultLines challengeGoalsData;

    ChallengeContainer();

    void buildScreen() override;
    void createGameInstance(int id) override;
    // Plays the intro; the challenge starts at the tap that follows it.
    void startGame() override;

    // ---- For the running challenge

    int challengeId() const { return selectedGameIndex; }
    int getScoreWithID(int side) const;
    // A score never falls below 0.
    void incrementAndReportNewScoreWithID(int delta, int side);
    void showTimeLeft(double fraction);
    // Records the match, shows its outcome and, a moment later, hands over to the application.
    void finishMatch(Outcome outcome, const ResultLines& lines, const DisplayObject& winner);

    Clip& challengeHud = child("challengeHud");
    Clip& filling = child("filling"); // fills the foot of a long screen, below a raised field

private:
    void pushOpponentsIntoVector();
    void addTapListener();
    void onClick(const Event& event);
    void enablePause(bool isEnabled);
    void notifyDaddy();
    void onChallengeOver();
    void resetScoreIndicator() override {}
    void onGameHidden() override;

    static inline int lastSecond = -1; // whom the last draw of free play put in slot 1

    Clip& background = child("background"); // dims the scene during the intro
    Clip& winLoseLabel = child("winLoseLabel");
    ScoreHud& scoreHud = challengeHud.child<ScoreHud>("scoreHud");
    WeakRef<VsIndicator> vsIndicator;
};

} // namespace zorvane
