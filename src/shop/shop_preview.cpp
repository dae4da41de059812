#include "shop/shop_preview.hpp"

#include "actors/character.hpp"
#include "actors/scrollable_scenario.hpp"
#include "runtime/shape.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/screen.hpp"

namespace zorvane {
namespace {

constexpr int PIPE_X = 100;
constexpr int PIPE_Y = 700;

const ClipClass<ShopPreview> clipClass("ShopPreview");

} // namespace

void ShopPreview::redraw() {
    auto& scenario = child<ScrollableScenario>("scenario");
    scenario.setBackground(SharedInterface::getSelectedItem(WORLDS) + 1);
    scenario.addPipe(1, PIPE_X, PIPE_Y, PIPE_Y);

    // A world leaves its sky to the stage, which the shop's backdrop covers.
    Clip& sky = child("sky");
    sky.removeChildren();
    sky.add<Shape>(*mask, Screen::globalColor);

    auto& enemy = child<Enemy>("enemy");
    enemy.setFrameBasedOnSelectedEnemy(Enemy::FACE_LEFT);
    enemy.setScale(1);
    enemy.enemyInstance().scaleX = -1; // turned round, to chase the member
    enemy.enemyInstance().play();

    child<Character>("character").setCharacterFromSelectedAssets();
}

} // namespace zorvane
