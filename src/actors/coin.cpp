/*
 * Collecting a coin clears its solid flag, hides it and halts its spin; resetting undoes all
 * three.
 */
#include "actors/coin.hpp"

namespace zorvane {
namespace {

const ClipClass<Coin> clipClass("Coin");

} // namespace

Coin::Coin(const Symbol& symbol) : Clip(symbol) {
    reset();
}

void Coin::destroy() {
    isSolid = false;
    visible = false;
    stop();
}

void Coin::reset() {
    isSolid = true;
    visible = true;
    play();
}

} // namespace zorvane
