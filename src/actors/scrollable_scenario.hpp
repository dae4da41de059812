// The world behind every game: an endless backdrop and ground, and pools of pipes, clouds and monsters
// that are recycled as they leave the screen. Art places it as "actors/ScrollableScenario".
#pragma once

#include "actors/enemy.hpp"
#include "actors/pipe.hpp"

namespace zorvane {

class ScrollableScenario : public Clip {
public:
    // A world's id is its index in the shop plus 1.
    enum World {
        GREEN_PLAINS = 1,
        CANDY_LAND,
        DESERT,
        MISTY_FOREST,
        HAPPY_FARM,
        ALIEN_PLANET,
        THE_MOUNTAINS,
        CUTE_FOREST,
        GREY_MOUNTAINS,
        THE_MOON,
        MUSHROOM_LAND,
        OPEN_OCEAN,
        COZY_LAND,
    };

    // The frames of "actors/Cloud".
    enum CloudType { BLUE_CLOUD = 1, YELLOW_CLOUD, GREY_CLOUD, PINK_CLOUD, MOON_CLOUD };

    static constexpr double TILE_WIDTH = 1024;
    static constexpr std::string_view context = "ctxScrollableScenario"; // of `startScrolling`

    explicit ScrollableScenario(const Symbol& symbol = Symbol::load("actors/ScrollableScenario"));

    // Starts over in a world, without pools or other children, and paints the stage in the sky's colour.
    void setBackground(int world);
    CloudType getCurrentCloud() const;
    // Nothing but sky.
    void setSkyMode();
    // No ground, and the backdrop lowered in its place.
    void setMiniSkyMode();

    // Lays them out ahead in the present `direction`.
    void addCloud(int count, int spacing = 400);
    // They start hidden.
    void addEnemy(int count);
    // A row of pipes, the first at `spacing + offset`, each at a random y within the range.
    void addPipe(int count, int spacing, int topRange, int bottomRange, int offset = 0,
                 Pipe::Layout layout = Pipe::HORIZIONTAL_SINGLE);
    // A game's double pipes, ahead in the present `direction`, with their gaps at random places.
    void addPipeBundleForGame(int count, int spacing, int offset, Pipe::Layout layout, double gap);

    // Scrolls by itself until `context` is stopped.
    void startScrolling();

    // One tick each. Sideways, the backdrop moves by the speed, the ground and pipes three times as far.
    void setSpeedAndTranslate(double newSpeed);
    void setSpeedAndTranslateScenarioOnly(int newSpeed);
    void setSpeedAndTranslateVertically(int newSpeed);
    // Only the sideways drift that clouds have during a climb or a fall.
    void translateCloudsVertically();
    // A slower drift, for a sky that stands still.
    void translateCloudsHorizontallyOnly();

    // The first of each pair is always the left one.
    Ref<Clip> image1;
    Ref<Clip> image2;
    Ref<Clip> ground1;
    Ref<Clip> ground2;

    std::vector<Ref<Pipe>> pipes;
    std::vector<Ref<Enemy>> enemies;
    std::vector<Ref<Clip>> clouds;

    Callback<int> onPipeReset; // hears the index of each recycled pipe
    int direction = 1;         // 1: the pools move left or up; -1: right or down
    double speed = 1;          // points a tick
    int pipeSpacing = 0;
    // The ends of the range in which pipes are placed across the scroll, in either order.
    int pipeTopRange = 0;
    int pipeBottomRange = 0;

private:
    Ref<Clip> addTile(const std::string& tileName, double left, double shift);
    void bringGroundForward();
    double randomPipePosition() const;

    void update();
    void translateTiles();
    void translatePipes();
    bool advanceHorizontalPipe(Pipe& pipe, const Pipe& predecessor) const;
    bool advanceVerticalPipe(Pipe& pipe, const Pipe& predecessor) const;
    void translateClouds();

    int id = GREEN_PLAINS;
    int cloudSpacing = 0;
};

} // namespace zorvane
