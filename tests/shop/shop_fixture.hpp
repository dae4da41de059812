// Finds its way round the shop and the other scrolling lists by touch alone.
#pragma once

#include "shop/shop_category_screen.hpp"
#include "state/shared_interface.hpp"
#include "support/game_test.hpp"

namespace zorvane {

class ShopFixture : public GameTest {
protected:
    static constexpr int SETTLE_TICKS = 90;

    static const Product& product(int category, int index) {
        return ShopManager::getInstance().categories.at(category).productVector.at(index);
    }

    static bool hasStar(int id) {
        return std::ranges::find(SharedInterface::awards, id, &Award::id)->unlocked;
    }

    static Point middleOf(const DisplayObject& object) { return object.stageBounds().center(); }

    // Upwards for a positive distance. The finger rests before it lifts, so nothing glides on.
    void drag(double distance, Point from = {10, 700}) {
        constexpr int STEPS = 10;
        game->press(0, from);
        for (int step = 1; step <= STEPS; ++step) {
            game->move(0, {from.x, from.y - distance * step / STEPS});
            game->wait();
        }
        game->wait(30);
        game->release(0);
        game->wait(SETTLE_TICKS);
    }

    void tapAndSettle(std::string_view path) {
        game->tap(path);
        game->wait(SETTLE_TICKS);
    }

    void enterShop() {
        game->wait(SETTLE_TICKS);
        tapAndSettle("shopBtn");
    }

    // From the selector.
    void open(int category) {
        const std::string button = "category" + std::to_string(category + 1);
        drag(std::max(0.0, middleOf(*findVisible(button)).y - 900));
        tapAndSettle(button);
    }

    // Scrolls a row of the open category into reach.
    ShopItem& row(int index) {
        const ShopDynTab& list = the<ShopDynTab>();
        const double spacing = list.totalHeight() / static_cast<double>(list.products().size());
        for (int attempt = 0; attempt < 50; ++attempt) {
            const double y = list.y + (index + 0.5) * spacing;
            if (y > list.initialY + 50 && y < 960) {
                return **std::ranges::find(list.cells, index, &ShopItem::itemID);
            }
            drag(std::clamp(y - 800, -300.0, 300.0));
        }
        throw CheckFailed("row " + std::to_string(index) + " is out of reach");
    }

    void tapRow(int index) { game->tap(middleOf(row(index).btn)); }
};

} // namespace zorvane
