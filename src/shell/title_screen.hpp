// The home screen: the selected member flies over the selected world, and the pets found ride its pipes.
#pragma once

#include "shell/screen_template.hpp"

namespace zorvane {

class Character;
class Enemy;
class ScrollableScenario;
class Sequence;

class TitleScreen : public ScreenTemplate {
public:
    enum Option { OPT_NONE = -1, OPT_PLAY = 1, OPT_TROPHY, OPT_SHOP };

    static inline bool hasLoaded = false; // in this run

    TitleScreen();

    void buildScreen() override;
    void destroyScreen() override;
    // Shows the member's traits anew, behind a puff.
    void performPhysicalTrait();
    // Its buttons have risen into place, and it takes presses.
    bool isBuilt() const { return hasBuilt; }

    Character& character;
    Option selectedOption = OPT_NONE;

private:
    void placeActors();
    void raiseButtons();
    void buildWorld();
    void finishBuilding();
    void updateScreen();
    void placePets();
    void onOptionSelected(const Event& press);

    ScrollableScenario& scrollableScenario;
    Enemy& enemy1;
    Enemy& enemy2;
    Ref<Sequence> entry;
    int surpriseCount = 0; // ticks since it was built
    bool hasBuilt = false;
};

} // namespace zorvane
