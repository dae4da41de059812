// The shop's entrance: a menu of the fourteen categories. Each visit also renews the timed offer.
#pragma once

#include "shell/menu_screen.hpp"
#include "toolkit/sequence.hpp"

namespace zorvane {

class ShopSelectorScreen : public MenuScreen {
public:
    ShopSelectorScreen();

    void buildScreen() override;
    void destroyScreen() override;

    int selectedCategory = -1;

private:
    void onPressChanged(Clip& button, bool isDown) override;
    void onConfirmed(Clip& button, int number) override;

    Ref<Sequence> initialSequence = make<Sequence>();
};

} // namespace zorvane
