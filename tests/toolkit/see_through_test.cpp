#include "toolkit/see_through.hpp"

#include "toolkit/stage_fixture.hpp"

namespace zorvane {
namespace {

class SeeThroughCovers : public StageFixture {
protected:
    // Ticks of the cover with the things where they are.
    void tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            covers.update(steered, wanted);
            ++ticks_;
            if (const bool isFull = board.alpha == 1; isFull != wasFull) {
                changes.push_back(ticks_);
                wasFull = isFull;
            }
        }
    }

    Clip& board = addBox(stage, "board", {100, 100, 200, 200});
    Clip& member = addBox(stage, "member", {600, 600, 50, 100});
    Clip& coin = addBox(stage, "coin", {600, 100, 40, 40});
    std::vector<const DisplayObject*> steered{&member};
    std::vector<const DisplayObject*> wanted{&coin};
    SeeThrough covers;
    int ticks_ = 0;
    bool wasFull = true;
    std::vector<int> changes;
};

TEST_F(SeeThroughCovers, FadeOnlyForWhatLiesBehindTheirFaceAndComeBackOnceItIsClear) {
    covers.add(board, board, SeeThrough::STEERED);
    member.setPosition({300, 150}); // touching its edge
    coin.setPosition({150, 150});   // a score board leaves coins alone
    tick(60);
    member.setPosition({295, 150}); // a shoe's tip behind it
    tick(60);
    member.setPosition({285, 150}); // resting with a third of it behind
    tick(60);
    EXPECT_EQ(board.alpha, 1);
    for (double x = 290; x > 270; x -= 4) { // on its way in
        member.x = x;
        tick();
    }
    EXPECT_LT(board.alpha, 0.5);
    member.setPosition({600, 600});
    tick(120);
    EXPECT_EQ(board.alpha, 1);

    member.setPosition({200, 150});
    tick(SeeThrough::DELAY_TICKS - 1);
    EXPECT_EQ(board.alpha, 1);
    tick(SeeThrough::FADE_TICKS + 1);
    EXPECT_DOUBLE_EQ(board.alpha, SeeThrough::SEE_THROUGH_ALPHA);
    tick(SeeThrough::SHORTEST_LOOK_TICKS);

    member.setPosition({600, 600});
    tick(SeeThrough::CLEAR_TICKS - 1);
    EXPECT_DOUBLE_EQ(board.alpha, SeeThrough::SEE_THROUGH_ALPHA);
    tick(SeeThrough::RETURN_TICKS + 1);
    EXPECT_EQ(board.alpha, 1);

    member.setPosition({200, 150});
    tick(10);
    covers.release();
    EXPECT_EQ(board.alpha, 1);
}

TEST_F(SeeThroughCovers, ControlsFadeForWhatThePlayerGoesForWithinTheScreen) {
    Clip& pane = stage.add<Clip>();
    Clip& button = addBox(pane, "button", {-60, 100, 100, 100}); // half of it off the screen
    covers.add(button, pane, SeeThrough::EVERYTHING);
    coin.setPosition({-20, 120}); // its part on the screen lies behind the button
    tick(10);
    EXPECT_DOUBLE_EQ(pane.alpha, SeeThrough::SEE_THROUGH_ALPHA);
    EXPECT_EQ(button.alpha, 1);
}

TEST_F(SeeThroughCovers, NeverFlickerWhateverCrossesThem) {
    covers.add(board, board, SeeThrough::STEERED);
    for (int crossing = 0; crossing < 200; ++crossing) {
        member.setPosition({200, 150});
        tick(1 + crossing % 7);
        member.setPosition({600, 600});
        tick(20 + crossing % 47);
    }
    ASSERT_GT(changes.size(), 6U);
    for (std::size_t index = 0; index < changes.size(); ++index) {
        if (index > 0) {
            EXPECT_GE(changes[index] - changes[index - 1], SeeThrough::SHORTEST_LOOK_TICKS)
                << "change " << index;
        }
        if (index >= SeeThrough::CHANGES_A_MINUTE) {
            EXPECT_GE(changes[index] - changes[index - SeeThrough::CHANGES_A_MINUTE], 60 * 60)
                << "change " << index;
        }
    }
}

} // namespace
} // namespace zorvane
