/*
 * Scrolls an endless world made from a fixed set of pieces. setBackground must come first: it
 * picks the world's look, drops all children and pools and lays two backdrop and two ground tiles,
 * after which the pools can be filled. A tick shifts the tiles and, depending on the call, the
 * pipes and clouds; a piece that has left the screen goes behind its predecessor in the ring.
 * Since setBackground sets `direction` back to 1, a climb has to change it afterwards, but before
 * laying out clouds or a game's pipes.
 */
#include "actors/scrollable_scenario.hpp"

#include "platform/random.hpp"
#include "toolkit/dyn_event.hpp"
#include "toolkit/screen.hpp"

#include <array>

namespace zorvane {
namespace {

using enum ScrollableScenario::CloudType;

// The number in the names of a ground's tiles.
enum Ground { GRASSY_GROUND = 1, SANDY_GROUND = 2, GREY_GROUND = 3, BLUE_GROUND = 5 };

struct WorldLook {
    Ground ground;
    ScrollableScenario::CloudType cloud;
    Color sky;
    double backdropShift = 0; // points down
};

// Indexed by world id minus 1 and sized by the last id, so a world added to the enum needs its row
// in the same place and the size taken from the new last id. HAPPY_FARM, id 5, takes the fifth
// row, whose -40 raises its backdrop by 40 points.
constexpr std::array<WorldLook, ScrollableScenario::COZY_LAND> WORLD_LOOKS{{
    {GRASSY_GROUND, BLUE_CLOUD, 0x00CCEE},
    {GRASSY_GROUND, BLUE_CLOUD, 0x92D7E7},
    {SANDY_GROUND, YELLOW_CLOUD, 0xF1E8BB},
    {GREY_GROUND, GREY_CLOUD, 0xD0D2D3},
    {GRASSY_GROUND, YELLOW_CLOUD, 0xE5D3BD, -40},
    {BLUE_GROUND, PINK_CLOUD, 0xEE0094},
    {BLUE_GROUND, BLUE_CLOUD, 0x8374FC},
    {GRASSY_GROUND, YELLOW_CLOUD, 0xF7F2DA},
    {GREY_GROUND, GREY_CLOUD, 0xE6E7E8},
    {GREY_GROUND, MOON_CLOUD, 0x000000},
    {BLUE_GROUND, PINK_CLOUD, 0x7923CF, 200},
    {GRASSY_GROUND, BLUE_CLOUD, 0x00CBED},
    {SANDY_GROUND, YELLOW_CLOUD, 0x73C349, 200},
}};

constexpr double GROUND_PACE = 3; // times the backdrop's

// Where the gaps of a game's pipes may lie.
constexpr int LOWEST_GAP_Y = 600;
constexpr int HIGHEST_GAP_Y = 300;
constexpr int HIGHEST_GAP_Y_ON_LONG_SCREENS = 20;
constexpr int RIGHTMOST_GAP_X = 568;
constexpr int LEFTMOST_GAP_X = 200;
constexpr double MIN_GAP_SIDESTEP = 120;

// Where things are recycled on a climb or a fall.
constexpr double EXIT_Y = 1200;
constexpr double CLOUD_EXIT_ABOVE_TOP = 110;

constexpr double FIRST_FALL_CLOUD_Y = 300;
constexpr double FIRST_CLIMB_CLOUD_Y = -900;
constexpr double CLOUD_DRIFT = 2;       // points a tick
constexpr double IDLE_CLOUD_PACE = 0.2; // times the backdrop's
constexpr double CLOUD_RETURN_X = 500;  // plus its width
constexpr double CLOUD_RETURN_SPREAD = 300;
constexpr double RETURNED_CLOUD_ALPHA = 0.9;

// The x of the latest gap in a wall. It carries over from one game to the next.
int lastPosition = 0;

const ClipClass<ScrollableScenario> clipClass("ScrollableScenario");

// Negative on a screen with extra height: 100 more points put the top at y = -100.
double screenTop() {
    return -Screen::getAdditionalHeight();
}

// A pool is a ring: its first member follows its last.
template <class T>
const T& predecessorIn(const std::vector<Ref<T>>& pool, std::size_t index) {
    // Adding the size first keeps index 0 from going below zero: in a pool of 4 it gives 3, the
    // last member.
    return *pool[(index + pool.size() - 1) % pool.size()];
}

// Keeps the gap of a wall away from the one before, so that the player always has to steer.
double separatedPipePosition() {
    double position = 0;
    // There is always room for another draw to succeed: the range is 368 points wide and less than
    // 120 to either side of the last gap is barred. After a gap at 384, x from 200 to 264 and from
    // 504 to 568 is still open.
    do {
        position = RIGHTMOST_GAP_X - (RIGHTMOST_GAP_X - LEFTMOST_GAP_X) * Random::next();
    } while (std::abs(position - lastPosition) < MIN_GAP_SIDESTEP);
    lastPosition = static_cast<int>(position);
    return position;
}

// Expects a step to the left of less than a tile. With the right tile at 10, a step of 30 takes it
// to -20, so the left one jumps to 1004, one tile width further on, and the references swap to
// keep the first one leftmost.
void translateLayer(Ref<Clip>& left, Ref<Clip>& right, double step) {
    left->x -= step;
    right->x -= step;
    if (right->x <= 0) {
        left->x = right->x + ScrollableScenario::TILE_WIDTH;
        std::swap(left, right);
    }
}

} // namespace

ScrollableScenario::ScrollableScenario(const Symbol& symbol) : Clip(symbol) {}

// ---- Set-up

void ScrollableScenario::setBackground(int world) {
    // An id outside 1 to 13 throws here, before anything has changed, so `id` stays fit for
    // getCurrentCloud.
    const WorldLook& look = WORLD_LOOKS.at(world - 1);
    id = world;
    direction = 1;
    speed = 1;
    removeChildren();
    // The pools go with their children, or a scenery would go on moving and testing what is no longer shown.
    pipes.clear();
    enemies.clear();
    clouds.clear();

    const std::string backdrop = "Bg" + std::to_string(world);
    const std::string ground = "Fg" + std::to_string(look.ground);
    image1 = addTile(backdrop + "a", 0, look.backdropShift);
    image2 = addTile(backdrop + "b", TILE_WIDTH, look.backdropShift);
    ground1 = addTile(ground + "a", 0, 0);
    ground2 = addTile(ground + "b", TILE_WIDTH, 0);
    stage().color = Screen::globalColor = look.sky;
}

Ref<Clip> ScrollableScenario::addTile(const std::string& tileName, double left, double shift) {
    Clip& tile = add<Clip>("actors/worlds/" + tileName);
    tile.setPosition({left, Stage::HEIGHT - tile.height() + shift});
    return &tile;
}

ScrollableScenario::CloudType ScrollableScenario::getCurrentCloud() const {
    return WORLD_LOOKS.at(id - 1).cloud;
}

void ScrollableScenario::setSkyMode() {
    image1->visible = image2->visible = ground1->visible = ground2->visible = false;
}

void ScrollableScenario::setMiniSkyMode() {
    ground1->visible = ground2->visible = false;
    // Adds to the present y, so a second call without a new setBackground would sink the backdrop
    // twice as far.
    image1->y += ground1->height();
    image2->y += ground2->height();
}

void ScrollableScenario::addCloud(int count, int spacing) {
    cloudSpacing = spacing;
    clouds.clear();
    // With a spacing of 400, a fall starts its clouds at 300, 700 and 1100, and a climb at -900,
    // -1300 and -1700.
    const double firstY = direction == 1 ? FIRST_FALL_CLOUD_Y : FIRST_CLIMB_CLOUD_Y;
    for (int i = 0; i < count; ++i) {
        Clip& cloud = add<Clip>("actors/Cloud");
        cloud.gotoAndStop(getCurrentCloud());
        cloud.setPosition({Random::next() * Stage::WIDTH, firstY + direction * spacing * i});
        clouds.emplace_back(&cloud);
    }
}

void ScrollableScenario::addEnemy(int count) {
    enemies.clear();
    for (int i = 0; i < count; ++i) {
        Enemy& enemy = add<Enemy>();
        enemy.setFrameBasedOnSelectedEnemy();
        enemy.visible = false;
        enemies.emplace_back(&enemy);
    }
}

void ScrollableScenario::addPipe(int count, int spacing, int topRange, int bottomRange, int offset,
                                 Pipe::Layout layout) {
    pipeSpacing = spacing;
    pipeTopRange = topRange;
    pipeBottomRange = bottomRange;
    pipes.clear();
    for (int i = 0; i < count; ++i) {
        Pipe& pipe = add<Pipe>(layout);
        // Pool order has to match the order along the scroll, as a pipe that leaves is placed one
        // spacing behind its predecessor in the pool.
        pipe.x = (i + 1) * spacing + offset;
        pipe.y = randomPipePosition();
        pipes.emplace_back(&pipe);
    }
    bringGroundForward();
}

void ScrollableScenario::addPipeBundleForGame(int count, int spacing, int offset, Pipe::Layout layout,
                                              double gap) {
    const bool isVertical = layout == Pipe::VERTICAL_DOUBLE;
    const int highestGapY = Screen::isScreenLong() ? HIGHEST_GAP_Y_ON_LONG_SCREENS : HIGHEST_GAP_Y;
    pipeSpacing = spacing;
    // Only horizontal pipes read this range again when they are recycled; walls draw their x from
    // the constants through separatedPipePosition.
    pipeTopRange = isVertical ? RIGHTMOST_GAP_X : LOWEST_GAP_Y;
    pipeBottomRange = isVertical ? LEFTMOST_GAP_X : highestGapY;
    pipes.clear();
    for (int i = 0; i < count; ++i) {
        Pipe& pipe = add<Pipe>(layout, gap);
        // With a spacing of 400 and an offset of 200, the first two lie at 600 and 1000, or at
        // -600 and -1000 when `direction` is -1.
        const double ahead = direction * ((i + 1) * spacing + offset);
        pipe.setPosition(isVertical ? Point{separatedPipePosition(), ahead}
                                    : Point{ahead, randomPipePosition()});
        pipes.emplace_back(&pipe);
    }
    bringGroundForward();
}

void ScrollableScenario::bringGroundForward() {
    addChild(ground1);
    addChild(ground2);
}

double ScrollableScenario::randomPipePosition() const {
    return (pipeBottomRange - pipeTopRange) * Random::next() + pipeTopRange;
}

// ---- Scrolling

void ScrollableScenario::startScrolling() {
    // Runs update once a frame with the stored speed, so a game that also calls
    // setSpeedAndTranslate would move everything twice in that frame.
    DynEvent::addEventListener(*this, Event::ENTER_FRAME, {this, &ScrollableScenario::update}, context);
}

void ScrollableScenario::update() {
    setSpeedAndTranslate(speed);
}

void ScrollableScenario::setSpeedAndTranslate(double newSpeed) {
    speed = newSpeed;
    translateTiles();
    translatePipes();
}

void ScrollableScenario::setSpeedAndTranslateScenarioOnly(int newSpeed) {
    speed = newSpeed;
    translateTiles();
}

void ScrollableScenario::setSpeedAndTranslateVertically(int newSpeed) {
    speed = newSpeed;
    for (Clip* tile : {image1.get(), image2.get(), ground1.get(), ground2.get()}) {
        // One that has sunk well out of sight stays there.
        if (tile->y < Stage::HEIGHT + tile->height()) {
            tile->y += speed;
        }
    }
    translatePipes();
    translateClouds();
}

void ScrollableScenario::translateTiles() {
    translateLayer(image1, image2, speed);
    translateLayer(ground1, ground2, speed * GROUND_PACE);
}

void ScrollableScenario::translatePipes() {
    for (std::size_t i = 0; i < pipes.size(); ++i) {
        Pipe& pipe = *pipes[i];
        const Pipe& predecessor = predecessorIn(pipes, i);
        const bool isRecycled = pipe.config == Pipe::VERTICAL_DOUBLE
                                    ? advanceVerticalPipe(pipe, predecessor)
                                    : advanceHorizontalPipe(pipe, predecessor);
        if (isRecycled) {
            // The pipe already stands in its new place and is whole and solid again when the
            // listener hears of it, so the listener may still alter it.
            pipe.reset();
            onPipeReset(static_cast<int>(i));
        }
    }
}

// Both answer whether the pipe left the screen and was put back behind its predecessor.
bool ScrollableScenario::advanceHorizontalPipe(Pipe& pipe, const Pipe& predecessor) const {
    pipe.x -= direction * speed * GROUND_PACE;
    const bool hasLeft = direction == 1 ? pipe.x < -pipe.width() : pipe.x > Stage::WIDTH + pipe.width();
    if (hasLeft) {
        // With three pipes 400 apart at -150, 250 and 650, the first one leaves and goes to 1050.
        // A pool too short for the screen would bring pipes back in plain sight.
        pipe.setPosition({predecessor.x + direction * pipeSpacing, randomPipePosition()});
    }
    return hasLeft;
}

bool ScrollableScenario::advanceVerticalPipe(Pipe& pipe, const Pipe& predecessor) const {
    pipe.y -= direction * speed;
    // A rising wall goes once it is wholly above the screen. Taken 80 points lower, a wall as thin as ours
    // would vanish with its lower edge still in sight, as nothing is drawn over the top of a game.
    const bool hasLeft = direction == 1 ? pipe.y < screenTop() - pipe.height() : pipe.y > EXIT_Y;
    if (hasLeft) {
        pipe.setPosition({separatedPipePosition(), predecessor.y + direction * pipeSpacing});
    }
    return hasLeft;
}

void ScrollableScenario::translateClouds() {
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        Clip& cloud = *clouds[i];
        cloud.y -= direction * speed;
        if (direction == 1 ? cloud.y < screenTop() - CLOUD_EXIT_ABOVE_TOP : cloud.y > EXIT_Y) {
            cloud.y = predecessorIn(clouds, i).y + direction * cloudSpacing;
        }
    }
    translateCloudsVertically();
}

void ScrollableScenario::translateCloudsVertically() {
    for (const Ref<Clip>& cloud : clouds) {
        cloud->x -= CLOUD_DRIFT;
        if (cloud->x < -cloud->width()) {
            // The random part keeps clouds that leave together from coming back together. A cloud
            // 200 wide returns at an x from 700 to 1000.
            cloud->x = cloud->width() + CLOUD_RETURN_X + std::round(Random::next() * CLOUD_RETURN_SPREAD);
            cloud->alpha = RETURNED_CLOUD_ALPHA;
        }
    }
}

void ScrollableScenario::translateCloudsHorizontallyOnly() {
    for (const Ref<Clip>& cloud : clouds) {
        // Follows the speed, unlike the fixed drift of a climb or fall: a speed of 5 moves a cloud
        // 1 point a tick.
        cloud->x -= speed * IDLE_CLOUD_PACE;
        if (cloud->x < -cloud->width()) {
            cloud->x = Stage::WIDTH;
            cloud->alpha = RETURNED_CLOUD_ALPHA;
        }
    }
}

} // namespace zorvane
