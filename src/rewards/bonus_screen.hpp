// The hourly prize wheel. One tap spins it, and the player stays until it has paid.
#pragma once

#include "rewards/wheel_prize.hpp"
#include "shell/screen_template.hpp"

#include <array>

namespace zorvane {

class BonusScreen : public ScreenTemplate {
public:
    static constexpr int TOTAL_SLOTS = 8;

    BonusScreen();

    void buildScreen() override;
    void destroyScreen() override;
    // Readies the wheel for the extra spin.
    void rebuildScreen();

private:
    void fillSlots();
    void spin();
    void update();
    void payPrize(const WheelPrize& prize);
    void setCanLeave(bool isAllowed);
    Clip& slot(int index) const;

    Clip& roullete = child("roullete");
    Clip& pointer = child("pointer");
    Clip& infobox = child("infobox");
    double infoboxY = 0; // where it rests while it shows

    std::array<WheelPrize, TOTAL_SLOTS> prizes;
    int randSpeed = 0; // tenths of a degree a tick
    bool isSupposedToUnlockP4 = false;
    bool isRebuilding = false;
    bool canDestroy = false;
};

} // namespace zorvane
