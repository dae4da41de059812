/*
 * Runs a quiz race: the player's right options and the rivals' timed answers both end in
 * onRightAnswer, which scores and dashes the member forward. init lays out the scene and fills a
 * sequence; start plays it, and its end calls enableGame, which lets in ticks and presses. The
 * questions then go round in a loop of tween callbacks: onNextRound slides the board in,
 * showOptions opens the options, and onClickDown judges the press and slides the board out to the
 * next round. onUpdate counts the rivals' timers independently of that loop.
 */
#include "challenges/guess_the_song.hpp"

#include "app/main.hpp"
#include "challenges/song_quiz.hpp"
#include "toolkit/chance.hpp"
#include "toolkit/display_settings.hpp"
#include "toolkit/random_generator.hpp"
#include "toolkit/screen.hpp"

namespace zorvane {

namespace {

const ChallengeClass<GuessTheSongChallenge> challengeClass(CHALLENGE_GUESS_THE_SONG);

constexpr int MATCH_TICKS = 2000;
constexpr int MAX_MULTIPLIER = 3;
constexpr double DASH_PER_POINT = 200; // points of distance
constexpr double MIN_CAMERA_X = -30000;

// On a screen of less than this proportion the quiz shrinks, and its parts move by a share of these
// distances.
constexpr double FULL_SIZE_PROPORTION = 1.65;
constexpr double SCENE_LIFT = 640;
constexpr double SCENE_DROP = 350;
constexpr double BOARD_LIFT = 217;
constexpr double OPTION_LIFTS[] = {257, 367, 477};

constexpr double HIGHEST_LANE_Y = 840; // less the screen's additional height
constexpr double LOWEST_LANE_Y = 920;
constexpr double ENTRANCE_DISTANCE = 300;

enum BoardFrame { INTRO_CARD = 1, QUESTION_CARD };
enum OptionFrame { NEUTRAL_OPTION = 1, RIGHT_OPTION, WRONG_OPTION };
constexpr double SLIDE_SECONDS = 0.15;
constexpr double SHAKE_ANGLES[] = {-10, 0, 10, 0, -10, 0, 10, 0};
constexpr double SHAKE_STEP_SECONDS = 0.05;
constexpr Point FEEDBACK_OFFSET{100, -50}; // from the option
constexpr double FEEDBACK_RISE = 100;

constexpr double AI_ERROR_RATE = 0.25;
constexpr int THINK_TICKS = 60;
constexpr int HURRIED_THINK_TICKS = 30; // while the player leads
constexpr int THINK_SPREAD_TICKS = 90;

constexpr AwardGoals WIN_AWARDS{
    {5, ACH_EMOJIS_WIN_5},   {10, ACH_EMOJIS_WIN_10}, {20, ACH_EMOJIS_WIN_20}, {30, ACH_EMOJIS_WIN_30},
    {40, ACH_EMOJIS_WIN_40}, {60, ACH_EMOJIS_WIN_60}, {70, ACH_EMOJIS_WIN_70}, {80, ACH_EMOJIS_WIN_80},
};
constexpr ByMember<int> WINNER_AWARDS{ACH_EMOJIS_TORVIN, ACH_EMOJIS_WENDAL, ACH_EMOJIS_BRISCO,
                                      ACH_EMOJIS_JORUND};
constexpr AwardGoals POINT_AWARDS{{35, ACH_EMOJIS_MANY_POINTS}, {50, ACH_EMOJIS_LOTTA_POINTS}};

// The cycle carries on from match to match, and starts over one entry short of the whole table.
int drawEntry() {
    constexpr int LAST_ENTRY = SONG_LIST.size() * QUIZ_OPTIONS - 1;
    static RandomGenerator songRand(0, LAST_ENTRY);
    if (songRand.alreadyShuffled.size() == LAST_ENTRY) {
        songRand.alreadyShuffled.clear();
    }
    return songRand.shuffleInt();
}

} // namespace

// ---- Set-up

GuessTheSongChallenge::GuessTheSongChallenge() : ChallengeSketch("challenges/GuessTheSong", MATCH_TICKS) {}

void GuessTheSongChallenge::init() {
    ChallengeSketch::init();
    scenario.setSkyMode();
    adjustLayout();
    placeClouds();
    placeMembers();
    prepareIntro();
}

void GuessTheSongChallenge::adjustLayout() {
    // With a proportion of 1.5 the scale is about 0.91 and the shrinkage 0.09, so y changes by 350
    // * 0.09 - 640, about -608. From 1.65 up the scale stays 1 and y still moves by -640.
    const double scale = std::min(1.0, Screen::getProportion() / FULL_SIZE_PROPORTION);
    const double shrinkage = 1 - scale;
    y += SCENE_DROP * shrinkage - SCENE_LIFT;
    board.setScale(scale);
    board.y -= BOARD_LIFT * shrinkage;
    for (int i = 0; i < QUIZ_OPTIONS; ++i) {
        options[i]->setScale(scale);
        // The lifts go by index, so this has to run before getRandomSong first swaps the options'
        // places.
        options[i]->y -= OPTION_LIFTS[i] * shrinkage;
    }
}

void GuessTheSongChallenge::placeClouds() {
    for (Clip* cloud : clouds) {
        cloud->gotoAndStop(scenario.getCurrentCloud());
        scenario.addChild(cloud);
    }
    clouds[0]->y -= Screen::getAdditionalHeight();
    clouds[2]->y -= Screen::getAdditionalHeight() / 2;
}

// From the back, so that the player flies lowest and in front.
void GuessTheSongChallenge::placeMembers() {
    const double band = LOWEST_LANE_Y - HIGHEST_LANE_Y + Screen::getAdditionalHeight();
    // With four members and no additional height the step is 80 / 4 = 20, which gives the lanes
    // 920, 900, 880 and 860.
    const double step = std::floor(band / slotCount());
    for (int slot = slotCount() - 1; slot >= 0; --slot) {
        Character& member = *charVec[slot];
        member.y = LOWEST_LANE_Y - step * slot;
        member.currentState = 1;
        member._aicounter = THINK_TICKS + Chance::below(THINK_TICKS);
        scenario.addChild(&member);
    }
}

void GuessTheSongChallenge::prepareIntro() {
    feedback.alpha = 0;
    DisplaySettings::disableMouseInteraction(feedback);
    for (Clip* option : options) {
        // With mouseChildren off, a press on the label has the option itself as its target, which
        // is what onClickDown searches for.
        option->visible = option->mouseChildren = false;
    }

    SequenceMax& intro = *currentSequence;
    for (Character* member : charVec) {
        intro.pushAction(*member, 0.2, {.x = by(-ENTRANCE_DISTANCE), .alpha = 0},
                         {.x = ORIGINAL_VALUE, .alpha = 1}, {SND_SMOOTH_WHIP});
        intro.breakStep();
    }
    intro.pushAction(board, SLIDE_SECONDS, {.x = boardX - Stage::WIDTH}, {.x = boardX}, {SND_BRIGHT});
    intro.breakStep();
    intro.pushAction(board, 1.5, {}, {}); // unlike a gap, it stands still during a pause
    intro.breakStep();
    intro.pushAction(board, SLIDE_SECONDS, {}, {.x = boardX + Stage::WIDTH}, {SND_SMOOTH_WHIP});
    intro.onFinishCall = {this, &GuessTheSongChallenge::enableGame};
    intro.forceAllInitialStates();
}

void GuessTheSongChallenge::start() {
    ChallengeSketch::start();
    currentSequence->play();
}

void GuessTheSongChallenge::enableGame() {
    addActionListener(ENTER_FRAME);
    addActionListener(MOUSE_DOWN);
    onNextRound();
}

// ---- The player's questions

void GuessTheSongChallenge::onNextRound() {
    getRandomSong();
    board.x = boardX - Stage::WIDTH;
    Main::playSound(SND_SMOOTH_WHIP);
    Tween::to(board, SLIDE_SECONDS, {.x = boardX, .onComplete = {this, &GuessTheSongChallenge::showOptions}});
}

void GuessTheSongChallenge::getRandomSong() {
    // Entry 7 means row 2, column 1. The row is then copied, so that the rotation leaves SONG_LIST
    // as it is.
    const auto [row, column] = std::div(drawEntry(), QUIZ_OPTIONS);
    QuizRow songs = SONG_LIST.at(row);
    // Moves the asked song to the front and the ones before it back by one: with column 2, {A, B,
    // C} becomes {C, A, B}, and with column 0 nothing moves.
    std::rotate(songs.begin(), songs.begin() + column, songs.begin() + column + 1); // the asked one first

    for (int i = 0; i < QUIZ_OPTIONS; ++i) {
        Clip& option = *options[i];
        option.visible = false;
        option.gotoAndStop(NEUTRAL_OPTION);
        option.text("label").setText(songs[i].title);
        // Swapping heights among the options keeps the three places themselves intact.
        std::swap(option.y, options[Chance::below(QUIZ_OPTIONS)]->y);
    }
    board.gotoAndStop(QUESTION_CARD);
    for (int number = 0; const std::string_view emoji : songs.front().emojis) {
        board.text("emoji" + std::to_string(++number)).setText(emoji);
    }
}

void GuessTheSongChallenge::showOptions() {
    for (Clip* option : options) {
        option->visible = true;
    }
    isSelecting = true;
}

void GuessTheSongChallenge::onClickDown(const Event& event) {
    const auto pressed = std::ranges::find(options, event.target);
    if (!isSelecting || pressed == options.end()) {
        return;
    }
    // Closed until showOptions opens it again, so one question takes a single press though the
    // options stay visible while the board leaves.
    isSelecting = false;
    const bool isRight = pressed == options.begin();
    isRight ? onRightOption(**pressed) : onWrongOption(**pressed);
    // The shaking takes 8 * 0.05 = 0.4 seconds and its last angle is 0, so after a wrong answer
    // the board is upright again before it leaves at 0.8.
    Tween::to(board, SLIDE_SECONDS,
              {.x = boardX + Stage::WIDTH,
               .delay = isRight ? 0.1 : 0.8,
               .onComplete = {this, &GuessTheSongChallenge::onNextRound}});
}

void GuessTheSongChallenge::onRightOption(Clip& option) {
    // Must come before onRightAnswer, which raises currentState: the frame stands for the
    // multiplier that this answer is paid with.
    feedback.gotoAndStop(player().currentState);
    feedback.setPosition(option.position() + FEEDBACK_OFFSET);
    feedback.alpha = 1;
    Tween::to(feedback, 1.2, {.y = by(-FEEDBACK_RISE), .alpha = 0});

    onRightAnswer(PLAYER_SLOT);
    Main::playSound(SND_BRIGHT);
    option.gotoAndStop(RIGHT_OPTION);
    bestCombo = std::max(bestCombo, ++combo);
}

void GuessTheSongChallenge::onWrongOption(Clip& option) {
    onWrongAnswer(PLAYER_SLOT);
    // If both calls pick the same rival, the 0 replaces the 10. A counter of 10 runs out in the
    // tenth updateAI, one of 0 in the next.
    nudgeARival(10);
    nudgeARival(0);
    Main::playSound(SND_DUMP);
    for (int step = 0; const double angle : SHAKE_ANGLES) {
        Tween::to(board, SHAKE_STEP_SECONDS, {.rotation = angle, .delay = SHAKE_STEP_SECONDS * step++});
    }
    option.gotoAndStop(WRONG_OPTION);
    didResetCombo = true;
    combo = 0;
}

// One of them answers in so many ticks, unless it is in the middle of a dash.
void GuessTheSongChallenge::nudgeARival(int ticks) {
    Character& rival = *charVec[1 + Chance::upTo(2)];
    if (!Tween::isTweening(rival)) {
        rival._aicounter = ticks;
    }
}

// ---- Anyone's answers. A member's `currentState` is its multiplier.

void GuessTheSongChallenge::onRightAnswer(int slot) {
    Character& member = *charVec[slot];
    // Points and dash both use the multiplier as it was before this answer: four right answers in
    // a row bring 1, 2, 3 and 3 points, and dashes of 200, 400, 600 and 600.
    addScore(sideOf(slot), member.currentState);
    // Stops an earlier dash together with its endDash call. The new one starts from wherever the
    // member is, so the rest of the old distance is lost.
    Tween::killTweensOf(member);
    member.bird.setState(Bird::STATE_BOOSTING);
    member.setMood(Character::MOOD_WTF);
    Main::playSound(SND_INCREMENT);
    Tween::to(member, 0.4,
              {.x = by(DASH_PER_POINT * member.currentState),
               .onComplete = {this, &GuessTheSongChallenge::endDash, slot}});
    member.currentState = std::min(member.currentState + 1, MAX_MULTIPLIER);
}

void GuessTheSongChallenge::onWrongAnswer(int slot) {
    charVec[slot]->currentState = 1;
    charVec[slot]->setMood(Character::MOOD_SCARED);
}

void GuessTheSongChallenge::endDash(int slot) {
    charVec[slot]->bird.setState(Bird::STATE_FLYING);
    charVec[slot]->setMood(isLeading(slot) ? Character::MOOD_HAPPY : Character::MOOD_DETERMINED);
}

// ---- The tick

void GuessTheSongChallenge::onUpdate() {
    follow(player(), MIN_CAMERA_X, 0, &scenario);
    for (Clip* cloud : clouds) {
        // A cloud that falls more than a stage width behind jumps two widths on: one that trails
        // by 1.1 widths lands 0.9 ahead of the player.
        if (player().x - cloud->x > Stage::WIDTH) {
            cloud->x += 2 * Stage::WIDTH;
        }
    }
    timeUpdate();
    // Asked again before each rival, so none answers once the match is over.
    for (int slot = PLAYER_SLOT + 1; slot < slotCount() && !isOver(); ++slot) {
        updateAI(slot);
    }
}

void GuessTheSongChallenge::updateAI(int slot) {
    int& ticksLeft = charVec[slot]->_aicounter;
    if (--ticksLeft > 0) {
        return;
    }
    returnRandomBool(AI_ERROR_RATE) ? onRightAnswer(slot) : onWrongAnswer(slot);
    // Asked after the answer has been scored, so a rival that has just overtaken the player gets
    // the longer wait: 60 to 149 ticks, against 30 to 119 while the player leads.
    ticksLeft = (isPlayerAhead() ? HURRIED_THINK_TICKS : THINK_TICKS) + Chance::below(THINK_SPREAD_TICKS);
}

// ---- The end

// The question could be anywhere on its way in or out.
void GuessTheSongChallenge::onGameOver() {
    board.visible = feedback.visible = false;
    for (Clip* option : options) {
        option->visible = false;
    }
    ChallengeSketch::onGameOver();
}

ResultLines GuessTheSongChallenge::resultLines() const {
    return {winnerLine(70), scoreLine("Points", 1), countLine("Best Combo", bestCombo, 1)};
}

void GuessTheSongChallenge::checkAchievements() const {
    grantReachedGoals(totalWins(), WIN_AWARDS);
    // The award without errors needs a win too, while the point awards below are given in a lost
    // match as well.
    if (isPlayerAhead()) {
        award(WINNER_AWARDS[memberIn(PLAYER_SLOT)]);
        awardIf(!didResetCombo, ACH_EMOJIS_NO_ERROR);
    }
    grantReachedGoals(score(PLAYER_SIDE), POINT_AWARDS);
}

} // namespace zorvane
