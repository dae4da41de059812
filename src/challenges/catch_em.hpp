// Catch 'em: two against two, jumping from pipes that sink with every jump, to catch drifting pets by the
// face.
#pragma once

#include "challenges/physics_challenge.hpp"

namespace zorvane {

class CatchEmChallenge : public PhysicsChallenge {
public:
    CatchEmChallenge();

    void init() override;
    void start() override;

private:
    struct Pet {
        Clip& clip;    // its frame is its worth
        Clip& label;   // shows that worth at a catch
        int waitTicks; // until it sets out; negative once it has
        FieldEnd from = LEFT_END;
    };

    void createPipes();
    void createPets();
    void resetPet(int index);

    void onUpdate() override;
    void onClickDown(const Event& event) override;
    void land(const Fixture& character, const Fixture& pipe);
    void takeOff(const Fixture& character, const Fixture& pipe);
    void updatePet(int index);
    void catchPet(int index, int slot);

    bool wantsToJump(int slot) const;
    int getPetCount(int slot) const;

    ResultLines resultLines() const override;
    void checkAchievements() const override;

    std::vector<Pet> pets;
    int startBalance = 0; // pets started on the right less those started on the left
    int caughtByPlayer = 0;
    bool hasJumped = false; // or has tried to
};

} // namespace zorvane
