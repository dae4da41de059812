/*
 * Checks small helpers by fixed cases with known answers: screen measures, pixel collisions, digit
 * layout, random draws and text formatting. Objects that have to be drawn or measured are put on
 * the fixture's stage. The device is global state, so the screen test keeps a copy and puts it
 * back for the tests that follow.
 */
#include "platform/device.hpp"
#include "toolkit/collider.hpp"
#include "toolkit/in_game_score.hpp"
#include "toolkit/random_generator.hpp"
#include "toolkit/screen.hpp"
#include "toolkit/stage_fixture.hpp"
#include "toolkit/string_utils.hpp"

namespace zorvane {
namespace {

using Utilities = StageFixture;

TEST_F(Utilities, TheScreenIsMeasuredFromItsProportion) {
    struct Case {
        const char* os;
        int width, height;
        double extra, factor;
        bool isLong, isReallyLong;
    };
    const Device before = Device::current();
    Screen::setStagePosition(stage, Screen::PORTRAIT_BOTTOM);
    // The extra is what the height adds to 1024 once the width is scaled to 768: 1920 * 768 / 1200
    // - 1024 = 204.8. The factor is the extra divided by 1.28, here 160. The Mac row repeats the
    // size above it but expects -3.
    for (const Case& screen :
         {Case{"Linux", 1536, 2048, 0, 0, false, false}, Case{"iPhone", 640, 960, 128, 100, false, false},
          Case{"Linux", 1200, 1920, 204.8, 160, true, false},
          Case{"Linux", 1080, 1920, 341.33, 266.67, true, true},
          Case{"Mac OS 10", 1080, 1920, -3, -2.34, false, false}}) {
        SCOPED_TRACE(screen.extra);
        Device::current().os = screen.os;
        Device::current().screenWidth = screen.width;
        Device::current().screenHeight = screen.height;
        EXPECT_NEAR(Screen::getAdditionalHeight(), screen.extra, 0.01);
        EXPECT_NEAR(Screen::getFactor(), screen.factor, 0.01);
        EXPECT_EQ(Screen::isScreenLong(), screen.isLong);
        EXPECT_EQ(Screen::isScreenReallyLong(), screen.isReallyLong);

        const auto scene = make<Clip>();
        scene->x = 500;
        scene->add<Shape>(Rect{0, 1014, 10, 10}, 0xFF0000);
        const Image shot = Screen::getScreenie(*scene);
        EXPECT_EQ(shot.height, static_cast<int>(1024 + screen.extra));
        // Found in column 5 although the scene stands at 500, so the shot leaves out the scene's
        // own position.
        EXPECT_EQ(shot.at(5, shot.height - 5), 0xFFFF0000);
    }
    Device::current() = before;
}

TEST_F(Utilities, PixelCollisionsSeeTheDrawnShape) {
    Clip& space = stage.add<Clip>();
    space.setPosition({40, 70});
    Clip& diamond = addBox(space, "diamond", {100, 0, 100, 100});
    // Turned about its corner at (100, 0), the box reaches left to about x = 29. The dot, 30 to 50
    // across and 0 to 20 down, is inside those bounds but outside the outline, which starts near x
    // = 80 at y = 20.
    diamond.rotation = 45;
    Clip& dot = addBox(space, "dot", {30, 0, 20, 20});
    EXPECT_TRUE(Collider::isPixelPerfectColliding(diamond, dot, space));
    EXPECT_FALSE(Collider::isPixelPerfectColliding(diamond, dot, space, true));

    dot.setPosition({90, 60});
    EXPECT_EQ(Collider::getCollisionRect(diamond, dot, space, true, 60), (Rect{90, 60, 20, 20}));
    dot.children().front()->alpha = 0.6;
    EXPECT_TRUE(Collider::isPixelPerfectColliding(diamond, dot, space, true, 0.5));
    EXPECT_FALSE(Collider::isPixelPerfectColliding(diamond, dot, space, true, 60));
}

TEST_F(Utilities, DigitsLineUpAroundTheirAnchor) {
    InGameScore& score = stage.add<InGameScore>();
    const auto row = [&](InGameScore::Align align, int number) {
        score.align = align;
        score.display(number);
        std::string text;
        for (const auto& digit : score.children()) {
            // A digit is shown by the frame one past it, so 907 comes from frames 10, 1 and 8.
            text += std::to_string(dynamic_cast<Clip&>(*digit).currentFrame() - 1) + "@" +
                    std::to_string(std::lround(digit->x)) + " ";
        }
        return text;
    };
    EXPECT_EQ(row(InGameScore::CENTER, 10), "1@-35 0@35 ");
    EXPECT_EQ(row(InGameScore::LEFT, 907), "9@-140 0@-70 7@0 ");
    EXPECT_EQ(row(InGameScore::RIGHT, 42), "4@0 2@70 ");
}

TEST_F(Utilities, DrawsAvoidTheirHistoryAndAlwaysEnd) {
    RandomGenerator once(1, 4);
    EXPECT_THAT((std::array{once.shuffle(), once.shuffle(), once.shuffle(), once.shuffle()}),
                testing::UnorderedElementsAre(1, 2, 3, 4));
    EXPECT_TRUE(std::isnan(once.shuffle()));

    RandomGenerator lanes(0, 4, true, true, 3);
    // Two values cannot avoid a history of five, yet the draw must still answer. A NaN would fail
    // the check in the loop too.
    RandomGenerator tooDeep(0, 1, true, true, 5);
    // Three values outside the range, so the look back over three draws is valid from the first
    // pass.
    std::vector<int> drawn{-1, -1, -1};
    for (int i = 0; i < 200; ++i) {
        const int lane = lanes.shuffleInt();
        ASSERT_EQ(std::count(drawn.end() - 3, drawn.end(), lane), 0);
        drawn.push_back(lane);
        ASSERT_LE(tooDeep.shuffle(), 1);
    }
}

TEST_F(Utilities, NumbersAreReadAndWritten) {
    using namespace StringUtils;
    EXPECT_THAT((std::array{getNumericSuffix("p2card03"), getNumericSuffix("btn"), getNumericSuffix("14"),
                            getNumericSuffix("")}),
                testing::ElementsAre(3, 0, 14, 0));
    // The version packs to 1 * 1000000 + 2 * 1000 + 3.
    EXPECT_THAT((std::array{insertZeroes(7, 3), insertZeroes(-5), insertSpacing(1000000), insertSpacing(-123),
                            toKFormat(100000), toKFormat(10000), parseAndroidVersionNumber("1.2.3")}),
                testing::ElementsAre("007", "-5", "1 000 000", "-123", "100K", "10000", "1002003"));
}

} // namespace
} // namespace zorvane
