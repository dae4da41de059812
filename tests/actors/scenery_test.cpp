/*
 * Checks the scrolling scenery: its backdrops, ground, pipes, clouds and enemies. The picture
 * tests draw tiles into images and compare pixels, once for seams between tiles and once for
 * likeness between worlds. The motion tests drive the scenery by hand or through the stage's tick,
 * and learn from the onPipeReset callback which pipe has just been recycled. That list of indices,
 * filled by the fixture, decides when most of their loops end.
 */
#include "actors/scrollable_scenario.hpp"

#include "runtime/snapshot.hpp"
#include "runtime/stage.hpp"
#include "state/plain_host.hpp"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

constexpr int TILE_WIDTH = 1024;

class SceneryTest : public testing::Test, public Object {
public:
    void noteRecycled(int index) { recycled.push_back(index); }
    void reviveAndCount(Enemy& enemy) {
        ++bursts;
        enemy.reset();
    }

protected:
    SceneryTest() {
        SharedInterface::init(application);
        // On the stage the scenery also receives screen.tick(), which runs the fades, the bursts
        // and the self-scrolling.
        screen.addChild(scenery);
        scenery->setBackground(ScrollableScenario::GREEN_PLAINS);
        scenery->onPipeReset = {this, &SceneryTest::noteRecycled};
    }

    PlainHost application;
    Stage screen;
    Ref<ScrollableScenario> scenery = make<ScrollableScenario>();
    std::vector<int> recycled;
    int bursts = 0;
};

// The column of pixels that starts at that x.
Image columnOf(const Clip& tile, int x) {
    Image column(1, static_cast<int>(tile.height()));
    // Shifts the tile left by x, so that its column x falls on the only column of the image.
    drawInto(column, tile, Matrix::translation(-x, 0));
    return column;
}

// The tallest stretch over which two columns plainly differ. A slope that crosses them gives a short one.
int longestMismatch(const Image& a, const Image& b) {
    constexpr int TOLERANCE = 10; // of 255
    int longest = 0;
    int run = 0;
    for (int y = 0; y < a.height; ++y) {
        bool differs = false;
        // Visits all four channels, opacity included. A difference of 10 passes and 11 counts, and
        // one channel is enough for the row to differ.
        for (const int shift : {0, 8, 16, 24}) {
            const int first = static_cast<int>(a.at(0, y) >> shift & 0xFF);
            const int second = static_cast<int>(b.at(0, y) >> shift & 0xFF);
            differs = differs || std::abs(first - second) > TOLERANCE;
        }
        // A matching row resets the run: mismatches on rows 3 to 10 and 20 to 22 give 8.
        run = differs ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST_F(SceneryTest, EveryWorldJoinsAtBothEndsMeltsIntoItsSkyAndReachesTheGround) {
    constexpr int SLOPE_PIXELS = 24;
    for (int world = ScrollableScenario::GREEN_PLAINS; world <= ScrollableScenario::COZY_LAND; ++world) {
        SCOPED_TRACE("world " + std::to_string(world));
        scenery->setBackground(world);
        // Each pair is taken in both orders, since scrolling tiles meet at either end.
        for (const auto& [left, right] :
             {std::pair{scenery->image1, scenery->image2}, std::pair{scenery->image2, scenery->image1},
              std::pair{scenery->ground1, scenery->ground2}, std::pair{scenery->ground2, scenery->ground1}}) {
            // The tile must start at its own origin and be exactly one tile wide, or the columns
            // sampled below would not be its edges. Both tiles must also be equally high, as the
            // mismatch loop reads both by the first one's height.
            ASSERT_EQ(left->bounds(), (Rect{0, 0, TILE_WIDTH, right->height()}));
            EXPECT_LE(longestMismatch(columnOf(*left, TILE_WIDTH - 1), columnOf(*right, 0)), SLOPE_PIXELS)
                << left->describe();
        }
        EXPECT_EQ(scenery->ground1->y, 885);
        const Image backdrop = columnOf(*scenery->image1, 0);
        EXPECT_EQ(backdrop.alphaAt(0, 0), 0);
        // Subtracting the tile's y turns the ground's top into a row of the tile: with the tile at
        // y 100 it would be row 785. The backdrop must be opaque there, so that no gap shows above
        // the ground.
        EXPECT_EQ(backdrop.alphaAt(0, static_cast<int>(885 - scenery->image1->y)), 255);
    }
}

// The share of pixels that plainly differ between two pictures of one size.
double differingShare(const Image& a, const Image& b) {
    constexpr int TOLERANCE = 40; // of 255, in any channel
    int differing = 0;
    // One index serves both pictures, so they must have the same dimensions. Opacity is left out
    // of the comparison.
    for (std::size_t at = 0; at < a.pixels.size(); ++at) {
        bool differs = false;
        for (const int shift : {0, 8, 16}) {
            differs = differs || std::abs(static_cast<int>(a.pixels[at] >> shift & 0xFF) -
                                          static_cast<int>(b.pixels[at] >> shift & 0xFF)) > TOLERANCE;
        }
        differing += differs ? 1 : 0;
    }
    return static_cast<double>(differing) / static_cast<double>(a.pixels.size());
}

TEST_F(SceneryTest, EveryWorldIsAPlaceOfItsOwn) {
    constexpr double A_TENTH = 0.1; // pastel skies are much alike even over different places
    std::vector<Image> views;
    for (int world = ScrollableScenario::GREEN_PLAINS; world <= ScrollableScenario::COZY_LAND; ++world) {
        scenery->setBackground(world);
        // Grounds may be shared; a backdrop is the place itself.
        const Clip& backdrop = *scenery->image1;
        // An opaque white base gives the see-through top of each sky the same colour, so it adds
        // nothing to the difference.
        Image view(256, 256, 0xFFFFFFFF);
        drawInto(view, backdrop,
                 Matrix::scaling(view.width / backdrop.width(), view.height / backdrop.height()));
        // Compares with the earlier worlds only, which covers each pair once.
        for (std::size_t other = 0; other < views.size(); ++other) {
            EXPECT_GT(differingShare(view, views[other]), A_TENTH)
                << "worlds " << other + 1 << " and " << world << " look alike";
        }
        views.push_back(std::move(view));
    }
}

TEST_F(SceneryTest, TilesCoverTheScreenAtEverySpeed) {
    // 1024 is no multiple of 3.7, so at that speed the wrap does not fall on an exact tile edge
    // and any remainder lost there would show.
    for (const double speed : {2.0, 3.7, 32.0}) {
        for (int tick = 0; tick < 1100; ++tick) {
            scenery->setSpeedAndTranslate(speed);
            for (const auto& [left, right] : {std::pair{scenery->image1, scenery->image2},
                                              std::pair{scenery->ground1, scenery->ground2}}) {
                // Together these keep the left tile between -1024 and 0, so the pair covers
                // everything from 0 to at least 1024.
                ASSERT_LE(left->x, 0);
                ASSERT_GT(right->x, 0);
                ASSERT_NEAR(right->x - left->x, TILE_WIDTH, 1e-6);
            }
        }
    }
}

TEST_F(SceneryTest, APipeThatLeavesComesBackWholeBehindItsPredecessor) {
    scenery->addPipeBundleForGame(2, 450, 400, Pipe::HORIZONTAL_DOUBLE, 300);
    Pipe& first = *scenery->pipes[0];
    const Pipe& second = *scenery->pipes[1];
    // Brings the first pipe close to the left edge before it is destroyed, so that it is recycled
    // while its fade is still under way.
    while (first.x > -90) {
        scenery->setSpeedAndTranslate(2);
    }
    first.destroy(); // recycled in the middle of its fade
    screen.tick();
    while (recycled.empty()) {
        scenery->setSpeedAndTranslate(2);
    }
    // The first pipe is placed 450 behind the second, which only then makes its step of 6. When
    // the second is recycled later, the first has already moved, so that distance is exactly 450.
    EXPECT_EQ(first.x - second.x, 450 + 6) << "placed before the last pipe has made its step";
    while (recycled.size() < 2) {
        scenery->setSpeedAndTranslate(2);
        screen.tick();
    }
    EXPECT_EQ(second.x - first.x, 450);
    EXPECT_EQ(recycled, (std::vector{0, 1}));
    EXPECT_TRUE(first.isSolid);
    // The gap of 300 is split evenly around the pipe's origin, so its halves return to 150 and
    // -150 whatever the fade had done to them.
    EXPECT_EQ(first.singlePipe1->position(), (Point{0, 150}));
    EXPECT_EQ(first.singlePipe2->position(), (Point{0, -150}));
    EXPECT_EQ(first.singlePipe2->alpha, 1);
}

TEST_F(SceneryTest, ASelfScrollingRowKeepsItsPipesApart) {
    scenery->addPipe(3, 300, 500, 700);
    scenery->startScrolling();
    // After three recyclings the row must be back in its first order, with exact gaps and no
    // leftover step.
    while (recycled.size() < 3) {
        screen.tick();
    }
    EXPECT_EQ(scenery->pipes[1]->x - scenery->pipes[0]->x, 300);
    EXPECT_EQ(scenery->pipes[2]->x - scenery->pipes[1]->x, 300);
}

TEST_F(SceneryTest, WallsAndCloudsNeverRunOutAndNoGapLinesUpWithTheLast) {
    for (const int direction : {1, -1}) {
        scenery->setBackground(ScrollableScenario::THE_MOON);
        scenery->direction = direction;
        scenery->addCloud(5, 700);
        scenery->addPipeBundleForGame(3, 900, 100, Pipe::VERTICAL_DOUBLE, 400);
        // Forgets the indices noted for the previous direction, so that the count starts from
        // zero.
        recycled.clear();
        for (std::size_t count = 1; count <= 50; ++count) {
            while (recycled.size() < count) {
                scenery->setSpeedAndTranslateVertically(10);
            }
            const Pipe& wall = *scenery->pipes[recycled.back()];
            // The predecessor in a ring of three: for wall 0 it is wall 2, for wall 1 it is wall
            // 0.
            const Pipe& before = *scenery->pipes[(recycled.back() + 2) % 3];
            // Walls follow each other against the direction's sign, 900 apart, give or take one
            // step of 10.
            ASSERT_NEAR(wall.y - before.y, direction * 900, 10);
            ASSERT_GT(std::abs(wall.x - before.x), 119);
            // Keeps the wall's x between 200 and 568.
            ASSERT_NEAR(wall.x, 384, 184);
        }
        for (const Ref<Clip>& cloud : scenery->clouds) {
            // Five clouds 700 apart span 3500; one farther out than that would have drifted off
            // without being recycled.
            EXPECT_LT(std::abs(cloud->y), 5 * 700);
        }
    }
}

TEST_F(SceneryTest, EveryMonsterBurstsOnceAndCanBeRevivedFromItsCallback) {
    scenery->addEnemy(1);
    Enemy& enemy = *scenery->enemies[0];
    for (int skin = 0; skin < enemy.totalFrames(); ++skin) {
        enemy.setFrame(skin);
        // The callback resets the enemy while its own burst is ending, so the state set by the
        // reset must survive the end of the burst.
        enemy.destroy(false, {this, &SceneryTest::reviveAndCount});
        EXPECT_FALSE(enemy.isSolid || enemy.enemyInstance().visible);
        for (int tick = 0; tick < 60; ++tick) {
            screen.tick();
        }
        // One callback for each skin so far: a burst that called back twice would push the count
        // ahead.
        EXPECT_EQ(bursts, skin + 1);
        EXPECT_TRUE(enemy.isSolid && enemy.enemyInstance().visible);
        EXPECT_TRUE(enemy.explosion.bounds().isEmpty());
        // The box used for hits must be narrower than the drawn monster, for every skin.
        EXPECT_LT(enemy.hitBox().width(), enemy.width());
    }
}

} // namespace
} // namespace zorvane
