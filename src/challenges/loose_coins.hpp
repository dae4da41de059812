// The coins that burst out of monsters and tumble about a field until somebody collects them.
#pragma once

#include "actors/coin.hpp"
#include "challenges/physics_challenge.hpp"

namespace zorvane {

class LooseCoins {
public:
    static constexpr int COINS_PER_BURST = 8;

    LooseCoins(PhysicsChallenge& field, const Material& material) : field(field), material(material) {}

    // Each coin, a `Collision::COLLECTOR`, gets the impulse in a direction of its own.
    void burst(Point position, double impulse = 0);
    // One tick: the clips follow their bodies and grow older.
    void update();
    void remove(Body& coin);
    // Removes the coin and answers its worth to that slot: 1 or, with the given chance, 2 to a computer
    // player while the player is ahead.
    int collect(Body& coin, int slot, double catchUpChance);

    // Oldest first. Copy the list before removing coins while walking it.
    const std::vector<Ref<Body>>& bodies() const { return coins; }
    static Coin& clipOf(const Body& coin) { return static_cast<Coin&>(*coin.graphic); }

private:
    PhysicsChallenge& field;
    Material material;
    std::vector<Ref<Body>> coins;
};

} // namespace zorvane
