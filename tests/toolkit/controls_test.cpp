/*
 * Plays fingers and frames on a stage to check a joystick, a menu that scrolls and a list that
 * reuses its clips. The expected numbers follow from where each control stands and how far a
 * finger goes, so moving a control or changing a row's height means working them out again. The
 * list tests share a fixture that builds nine clips, fills them through `show` and notes the rows
 * tapped.
 */
#include "toolkit/dyn_scroller.hpp"
#include "toolkit/joystiq.hpp"
#include "toolkit/scroller.hpp"
#include "toolkit/stage_fixture.hpp"

namespace zorvane {
namespace {

using testing::ElementsAre;
using Controls = StageFixture;

TEST_F(Controls, TheJoystickFollowsItsOwnFingerWithinTheRing) {
    Joystiq& stick = stage.add<Joystiq>();
    stick.setPosition({300, 300});
    stick.setScale(2);
    stick.activate();
    down({700, 700}, 1);
    // This finger went down outside the stick, so sliding onto it must not take hold.
    move({320, 300}, 1);
    EXPECT_EQ(stick.speed, Point{});

    down({300, 300}, 2);
    // The finger is (300, 400) from the centre, a distance of 500, so the speed is cut to the unit
    // vector (0.6, 0.8). Lifting the other finger must not release it.
    move({600, 700}, 2);
    up({320, 300}, 1);
    EXPECT_NEAR(stick.speed.x, 0.6, 1e-9);
    EXPECT_NEAR(stick.speed.y, 0.8, 1e-9);

    stick.deactivate();
    EXPECT_NEAR(stick.speed.x, 0.6, 1e-9);
    // Lifted while the stick is inactive; activating must still start from rest and accept a new
    // finger.
    up({600, 700}, 2);
    stick.activate();
    EXPECT_EQ(stick.speed, Point{});
    down({300, 250}, 3);
    EXPECT_LT(stick.speed.y, 0);
}

TEST_F(Controls, AMenuConfirmsTapsButNotDragsAndComesToRestInBounds) {
    Scroller& menu = stage.add<Scroller>(make<Clip>()->symbol());
    addBox(menu, "Opt1", {0, 0, 700, 500});
    addBox(menu, "Opt2", {0, 500, 700, 500});
    menu.y = 200;
    std::vector<Scroller::Code> codes;
    menu.addSelectableListener("opt", [&](Scroller::Code code) { codes.push_back(code); });
    menu.activateHorizontalScroll(200, 1024);

    tap({100, 400});
    run(60);
    EXPECT_THAT(codes, ElementsAre(Scroller::ON_SELECTED, Scroller::ON_UNSELECTED, Scroller::ON_CONFIRMED));
    EXPECT_EQ(menu.y, 200);

    codes.clear();
    down({100, 600});
    move({100, 570});
    run(1);
    // The finger has gone 376 up, which would put the menu at 200 - 376 = -176. That is 200 beyond
    // its limit of 24, the bottom at 1024 less 1000 of options, and half the excess shows: 24 -
    // 100.
    move({100, 224});
    EXPECT_DOUBLE_EQ(menu.y, 24 - 100);
    up({100, 224});
    run(120);
    EXPECT_THAT(codes, ElementsAre(Scroller::ON_SELECTED, Scroller::ON_UNSELECTED));
    EXPECT_NEAR(menu.y, 24, 1e-6);
}

// Nine row clips 140 apart, each with a button.
struct List : StageFixture {
    static constexpr int PITCH = 140;

    static Symbol drawRows() {
        const auto row = std::make_shared<Symbol>();
        row->layers.push_back({});
        row->layers.back().content = Quad{nullptr, {0, 0, 700, 130}, {}, 0, 1, {}};
        row->instanceCount = 1;
        Symbol symbol;
        for (; symbol.instanceCount < 9; ++symbol.instanceCount) {
            Layer& layer = symbol.layers.emplace_back();
            layer.content = row;
            layer.name = "item" + std::to_string(symbol.instanceCount);
            layer.instance = symbol.instanceCount;
            layer.placement.append(Matrix::translation(0, symbol.instanceCount * PITCH));
        }
        return symbol;
    }

    void show(int rowCount) {
        list.y = 300;
        list.gapTolerance = 200;
        for (Clip* item : list.itens) {
            addBox(*item, "button", {500, 0, 200, 130});
        }
        // Takes the last row's index, not the count. A clip stands for different rows over time,
        // so the row is asked for at the moment of the tap.
        list.init(
            rowCount - 1, 644, [rowCount](Clip&, int row) { EXPECT_LT(row, rowCount); },
            [&rows = tapped, &owner = list](Clip& button) { rows.push_back(owner.rowOf(button)); });
        list.activate();
    }

    // At x = 100 the finger stays clear of the buttons, which start at 500, so a flick adds
    // nothing to `tapped`.
    void flick(double fromY, double toY) {
        down({100, fromY});
        run(6);
        move({100, toY});
        up({100, toY});
        run(90);
    }

    // Must stay above `list`, which is built from it.
    const Symbol rows = drawRows();
    DynScroller& list = stage.add<DynScroller>(rows);
    std::vector<int> tapped;
};

TEST_F(List, RecyclesItsClipsToTheLastRowAndBack) {
    show(590);
    // 120 drags of 700 make 84000, more than the 590 * 140 = 82600 of all the rows.
    for (int i = 0; i < 120; ++i) {
        flick(1000, 300);
    }
    tap({600, 980});
    for (int i = 0; i < 120; ++i) {
        flick(300, 1000);
    }
    tap({600, 320});
    EXPECT_THAT(tapped, ElementsAre(589, 0));
}

TEST_F(List, JumpsToASavedPositionNoFurtherThanItsEnd) {
    show(20);
    list.setCustomInitialY(-99999);
    EXPECT_EQ(list.y, 300 + 644 - 20 * PITCH);
    // With the list at -1856, row 19 starts at -1856 + 19 * 140 = 804, so 900 falls on its button.
    tap({600, 900});
    EXPECT_THAT(tapped, ElementsAre(19));
}

TEST_F(List, AShortOneHidesItsSpareClipsAndStaysAtItsStart) {
    show(3);
    list.setCustomInitialY(100);
    EXPECT_EQ(list.y, 300);
    flick(900, 400);
    // Where a fourth row would be: its clip is hidden and must report nothing. The next tap hits
    // row 2, the last.
    tap({600, 300 + 3 * PITCH + 10});
    tap({600, 300 + 2 * PITCH + 10});
    EXPECT_THAT(tapped, ElementsAre(2));
}

} // namespace
} // namespace zorvane
