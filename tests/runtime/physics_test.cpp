/*
 * Steps a Space with a static floor and checks jumps, bounces, collisions and contact notices
 * against worked-out numbers. The fixture builds the floor, addMember() adds an upright box to it,
 * and run() or peakOf() advances the simulation. Gravity is positive and y grows downwards, so a
 * rising body has a negative y velocity and its highest point is its least y.
 */
#include "runtime/physics.hpp"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

constexpr CollisionType FLOOR{1};
constexpr CollisionType MOVER{2};
// Left, top, width and height around the body's position. The bottom edge is at -73 + 109 = 36, so
// a member standing on the floor at 885 rests at y 849.
constexpr Rect MEMBER_BOX{-44, -73, 75, 109};

class PhysicsTest : public testing::Test {
protected:
    PhysicsTest() {
        const auto ground = make<Body>(Point{}, Body::Kind::Static);
        ground->addBox({-2000, 885, 4000, 100}, {}, FLOOR);
        space.add(ground);
    }

    Ref<Body> addMember(Point position, const Material& material = {}) {
        const auto body = make<Body>(position);
        body->addBox(MEMBER_BOX, material, MOVER);
        body->lockRotation();
        space.add(body);
        return body;
    }

    void run(int ticks) {
        while (ticks-- > 0) {
            space.step();
        }
    }

    // The least y that the body reaches in the coming ticks, from the moment it first rises.
    double peakOf(const Body& body, int ticks) {
        // A body that never rises leaves this huge value, which fails the comparisons in the tests
        // that call this.
        double peak = 1e9;
        while (ticks-- > 0) {
            space.step();
            peak = body.velocity().y < 0 ? std::min(peak, body.position().y) : peak;
        }
        return peak;
    }

    Space space{{0, 5000}};
};

TEST_F(PhysicsTest, AMemberJumpsAsHighAsTheGamesAssume) {
    const auto member = addMember({100, 849});
    run(30);
    // 75 * 109 = 8175 units of area give 8.175, so a mass unit is 1000 units of area.
    EXPECT_DOUBLE_EQ(member->mass(), 8.175);
    member->applyImpulse({0, -13000});
    // The impulse gives 13000 / 8.175, about 1590, and the ideal curve 1590² / (2 * 5000) would
    // peak near 253. The expected 265 therefore holds for motion in discrete steps, and a
    // different step length would shift it.
    EXPECT_NEAR(849 - peakOf(*member, 60), 265, 5);
    EXPECT_NEAR(member->position().y, 849, 1);
}

TEST_F(PhysicsTest, ABallComesBackOverHalfOfItsDrop) {
    const auto ball = make<Body>(Point{100, 176});
    ball->addCircle(36.5, {.elasticity = 1.5});
    ball->setFrozen(true);
    space.add(ball);
    run(10);
    ASSERT_EQ(ball->position().y, 176);
    ball->setFrozen(false);
    // The ball rests at 885 - 36.5 = 848.5, so this divides the height of the rebound by the drop
    // of 672.5.
    EXPECT_NEAR((848.5 - peakOf(*ball, 80)) / (848.5 - 176), 0.55, 0.05);
}

TEST_F(PhysicsTest, BumperCarsSwapSpeedsHoweverElasticTheyAre) {
    space.setGravity({});
    const auto left = addMember({0, 0}, {.elasticity = 14});
    const auto right = addMember({100, 0}, {.elasticity = 14});
    // The boxes start 25 apart, from 31 to 56. Their masses are equal, so a full exchange of speed
    // is the most a bounce can give, even with an elasticity of 14.
    left->setVelocity({500, 0});
    run(10);
    EXPECT_NEAR(left->velocity().x, 0, 5);
    EXPECT_NEAR(right->velocity().x, 500, 5);
}

TEST_F(PhysicsTest, NoticesComeInTheOrderNamedAndMayRemoveBodies) {
    std::string heard;
    space.onBegin(FLOOR, MOVER, [&](const Body::Fixture& floor, const Body::Fixture& mover) {
        // The velocity already points upwards here, so the notice comes after the bounce has been
        // worked out.
        heard += floor.type == FLOOR && mover.body.velocity().y < 0 ? "bounced " : "wrong ";
        space.remove(mover.body);
    });
    // Registered in the opposite order to onBegin. Removing the mover during its begin notice must
    // also keep this end notice from coming.
    space.onEnd(MOVER, FLOOR, [&] { heard += "left "; });
    addMember({0, 700}, {.elasticity = 1});
    run(60);
    EXPECT_EQ(heard, "bounced ");
    EXPECT_EQ(space.bodies().size(), 1);

    // The pair is named the other way round than in onBegin and still silences it: the ghost falls
    // past the floor without a notice.
    space.passThrough(MOVER, FLOOR);
    const auto ghost = addMember({0, 700});
    run(60);
    EXPECT_GT(ghost->position().y, 1024);
    EXPECT_EQ(heard, "bounced ");
}

} // namespace
} // namespace zorvane
