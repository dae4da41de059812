// The distance behind the games that leave the landscape below. Art places it as "actors/FarSky", and it
// shows the player's world.
#include "runtime/clip.hpp"
#include "state/shared_interface.hpp"

namespace zorvane {
namespace {

class FarSky : public Clip {
public:
    explicit FarSky(const Symbol& symbol) : Clip(symbol) {
        mouseEnabled = mouseChildren = false;
        gotoAndStop(SharedInterface::getSelectedItem(WORLDS) + 1);
    }
};

const ClipClass<FarSky> clipClass("FarSky");

} // namespace
} // namespace zorvane
