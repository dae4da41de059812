/*
 * Puts two goals into a scenario and its physics space, and judges which side a ball scores for.
 * For either end, build hangs a net on a pair of pipes and lays three static boxes over it: a
 * wall, the mouth and another wall. scoringSide doesn't ask those boxes; it compares the ball's
 * place with the lines of the field.
 */
#include "challenges/goals.hpp"

namespace zorvane::Goals {

namespace {

constexpr int SPACING = 1060; // points
constexpr int LEFT_X = 46;
constexpr double MOUTH_HEIGHT = 300;

// The tops of a goal's three boxes, from the middle of its mouth.
constexpr double UPPER_POST_TOP = -905;
constexpr double MOUTH_TOP = -147;
constexpr double LOWER_POST_TOP = 163;

constexpr double RIGHT_LINE = 1184;
constexpr double BOTTOM_LINE = 1100;
constexpr double OWN_PART_WIDTH = 400;

// In the colour of the side that defends it.
void hangNet(ScrollableScenario& scenario, const Pipe& posts, FieldEnd end) {
    const auto net = make<Clip>("challenges/GoalNet");
    net->gotoAndStop(end == LEFT_END ? "Ours" : "Theirs");
    net->setPosition(posts.position());
    // The net takes the posts' index and pushes them one up, so the posts are drawn over it.
    scenario.addChildAt(net, scenario.getChildIndex(posts));
}

} // namespace

void build(ScrollableScenario& scenario, Space& space, double mouthY) {
    scenario.addPipeBundleForGame(2, SPACING, LEFT_X - SPACING, Pipe::HORIZONTAL_DOUBLE, MOUTH_HEIGHT);
    const auto frames = make<Body>(Point{}, Body::Kind::Static);
    for (const Ref<Pipe>& pipe : scenario.pipes) {
        pipe->y = mouthY;
        const FieldEnd end = pipe == scenario.pipes.front() ? LEFT_END : RIGHT_END;
        hangNet(scenario, *pipe, end);
        const auto addBox = [&](double top, double height, CollisionType type) {
            frames->addBox({pipe->x - pipe->width() / 2, mouthY + top, pipe->width(), height}, {}, type, end);
        };
        addBox(UPPER_POST_TOP, pipe->singlePipe2->height(), Collision::WALL);
        addBox(MOUTH_TOP, MOUTH_HEIGHT, Collision::GOAL);
        // Its top is mouthY + 163, so the box ends 163 below GROUND_Y whatever mouthY is.
        addBox(LOWER_POST_TOP, GROUND_Y - mouthY, Collision::WALL);
    }
    space.add(frames);
    space.passThrough(Collision::BALL, Collision::GOAL);
}

std::optional<int> scoringSide(Point ball, double leftLine, double topLine) {
    // A ball exactly on a line is still in play. One that goes out over the top at x 399 scores
    // for the opponent, at x 400 for the player.
    if (ball.x < leftLine || ball.x > RIGHT_LINE || ball.y < topLine || ball.y > BOTTOM_LINE) {
        return ball.x < OWN_PART_WIDTH ? OPPONENT_SIDE : PLAYER_SIDE;
    }
    return std::nullopt;
}

} // namespace zorvane::Goals
