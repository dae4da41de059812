#include "toolkit/see_through.hpp"

#include "toolkit/stage_fixture.hpp"

namespace zorvane {
namespace {

class SeeThroughCovers : public StageFixture {
protected:
    // What the covers draw over themselves.
    std::vector<Quad> drawnOver() const {
        std::vector<Quad> quads;
        covers.glimpses().draw(quads);
        return quads;
    }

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

TEST_F(SeeThroughCovers, FadeTogetherWhenSideBySideTheyHideHalf) {
    Clip& bar = addBox(stage, "bar", {100, 300, 200, 40}); // right under the board
    covers.add(board, board, SeeThrough::STEERED);
    covers.add(bar, bar, SeeThrough::STEERED);
    member.setPosition({200, 260}); // 40% behind each
    tick(10);
    EXPECT_LT(board.alpha, 0.5);
    EXPECT_LT(bar.alpha, 0.5);
}

TEST_F(SeeThroughCovers, ControlsDrawWhatThePlayerGoesForOverTheirFace) {
    Clip& pane = stage.add<Clip>();
    Clip& button = addBox(pane, "button", {-60, 100, 100, 100}); // half of it off the screen
    covers.add(button, pane, SeeThrough::EVERYTHING);
    covers.add(board, board, SeeThrough::STEERED);
    stage.addChild(&covers.glimpses());
    coin.setPosition({-20, 120}); // its part on the screen lies behind the button
    tick(10);
    EXPECT_EQ(pane.alpha, 1);
    const std::vector<Quad> glimpses = drawnOver();
    std::vector<Quad> own;
    coin.draw(own, coin.stageTransform());
    ASSERT_EQ(glimpses.size(), own.size());
    EXPECT_EQ(glimpses[0].artwork, own[0].artwork);
    EXPECT_EQ(glimpses[0].transform, own[0].transform);
    EXPECT_EQ(glimpses[0].clip, (Rect{-60, 100, 100, 100}));

    coin.setPosition({150, 150}); // a score board leaves coins alone
    tick();
    EXPECT_TRUE(drawnOver().empty());
    coin.visible = false;
    coin.setPosition({-20, 120});
    tick();
    EXPECT_TRUE(drawnOver().empty());
    covers.release();
    EXPECT_FALSE(covers.glimpses().parent());
}

TEST_F(SeeThroughCovers, NeverFlickerWhateverCrossesThem) {
    covers.add(board, board, SeeThrough::STEERED);
    stage.addChild(&covers.glimpses());
    int heldBack = 0; // ticks on which the board kept its look with the member behind it
    for (int crossing = 0; crossing < 200; ++crossing) {
        member.setPosition({200, 150});
        for (int behind = 1; behind <= 1 + crossing % 7; ++behind) {
            tick();
            // Then it shows the member through it all the same.
            if (behind > SeeThrough::DELAY_TICKS && board.alpha == 1) {
                ++heldBack;
                EXPECT_FALSE(drawnOver().empty()) << "crossing " << crossing;
            }
        }
        member.setPosition({600, 600});
        tick(20 + crossing % 47);
    }
    EXPECT_GT(heldBack, 0);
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
