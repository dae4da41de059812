/*
 * Each coin is a physics body in the field's space paired with a clip among the field's children,
 * joined by the body's graphic pointer. A burst creates both, each update copies the body's place
 * to the clip, and a removal takes both away.
 */
#include "challenges/loose_coins.hpp"

#include "app/main.hpp"
#include "platform/random.hpp"
#include "toolkit/sound_names.hpp"

namespace zorvane {

namespace {

// Bodies on exactly the same spot would all be pushed apart along one line.
constexpr double SCATTER = 4; // points

} // namespace

void LooseCoins::burst(Point position, double impulse) {
    for (int i = 0; i < COINS_PER_BURST; ++i) {
        // Only the direction of this vector counts, as its length is reset twice below. Start
        // offset and impulse share it, so that the coins fly outwards from the burst.
        const Point heading{Random::next() - 0.5, Random::next() - 0.5};
        const auto coin = make<Body>(position + heading.withLength(SCATTER));
        Coin& clip = field.add<Coin>();
        clip.stop();
        clip.setPosition(position - Coin::CENTER);
        coin->graphic = &clip;
        coin->addCircle(clip.width() / 2, material, Collision::COLLECTOR);
        coin->lockRotation();
        field.space.add(coin);
        coin->applyImpulse(heading.withLength(impulse));
        coins.push_back(coin);
    }
}

void LooseCoins::update() {
    for (const Ref<Body>& coin : coins) {
        clipOf(*coin).setPosition(coin->position() - Coin::CENTER);
        ++clipOf(*coin).lifeSpan;
    }
}

void LooseCoins::remove(Body& coin) {
    coin.graphic->removeFromParent();
    field.space.remove(coin);
    // The list entry goes last, because it may hold the reference that keeps the body alive.
    std::erase(coins, &coin);
}

int LooseCoins::collect(Body& coin, int slot, double catchUpChance) {
    remove(coin);
    Main::playSound(SND_BEST);
    return slot != PLAYER_SLOT && field.isPlayerAhead() && Random::next() < catchUpChance ? 2 : 1;
}

} // namespace zorvane
