/*
 * Sets up the flying cast, the world and the pets at once, then lets the buttons rise one after
 * another and only afterwards reports itself as built and listens for presses. Until it is left, a
 * frame listener keeps the pets on their pipes and counts towards a hidden award. A press on a
 * button is stored as the selected option before the application is told, while a press on a pet
 * opens its window.
 */
#include "shell/title_screen.hpp"

#include "actors/character.hpp"
#include "actors/enemy.hpp"
#include "actors/scrollable_scenario.hpp"
#include "app/main.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/display_settings.hpp"
#include "toolkit/dyn_event.hpp"
#include "toolkit/screen.hpp"
#include "toolkit/sequence.hpp"

namespace zorvane {
namespace {

// By option, and by pet number.
constexpr std::array<std::string_view, 3> BUTTONS{"playBtn", "trophyBtn", "shopBtn"};
// The position also picks the pipe that a pet rides: "pet1" goes with pipes[0].
constexpr std::array<std::string_view, 3> PETS{"pet1", "pet2", "pet3"};

constexpr int TALL_FRAME = 2;
constexpr double BUTTON_RISE = 500;
constexpr double BUTTON_SECONDS = 0.2;
constexpr int PIPE_SPACING = 300;
constexpr double PET_HEIGHT = 25; // above its pipe
constexpr int SURPRISE_TICKS = 6000;

// From 1, or 0 when the name is not there.
int numberAmong(const std::array<std::string_view, 3>& names, std::string_view name) {
    const auto found = std::ranges::find(names, name);
    // Counting from 1 leaves 0 to mean false in the callers' conditions, and makes "shopBtn" 3,
    // which is OPT_SHOP.
    return found == names.end() ? 0 : static_cast<int>(found - names.begin()) + 1;
}

} // namespace

TitleScreen::TitleScreen()
    : ScreenTemplate("shell/TitleScreen", "ctxTitleScreen"), character(child<Character>("cast.character")),
      scrollableScenario(child<ScrollableScenario>("scrollableScenario")),
      enemy1(child<Enemy>("cast.enemy1")), enemy2(child<Enemy>("cast.enemy2")) {}

void TitleScreen::buildScreen() {
    // The order matters: buildWorld needs the character's height, and placePets needs the pipes
    // that buildWorld adds.
    placeActors();
    raiseButtons();
    buildWorld();
    child("pet1").visible = SharedInterface::hasOruvel;
    child("pet2").visible = SharedInterface::hasSkaddle;
    child("pet3").visible = SharedInterface::hasFlimmet;
    placePets();
    listen(*this, Event::ENTER_FRAME, {this, &TitleScreen::updateScreen});
}

void TitleScreen::placeActors() {
    const Main& main = *Main::mainObject;
    if (Screen::isScreenReallyLong()) {
        gotoAndStop(TALL_FRAME);
        child("logo").gotoAndStop(TALL_FRAME);
    }
    child("logo").y = main.getTopBarHomeY();
    character.setCharacterFromSelectedAssets();
    character.y = main.getScrollableContentYPosition() + 100;
    enemy1.y = character.y - 30;
    enemy2.y = character.y + 60;
    for (Enemy* enemy : {&enemy1, &enemy2}) {
        enemy->setFrameBasedOnSelectedEnemy(Enemy::FACE_LEFT);
        enemy->enemyInstance().play();
    }
    // They pass in front of the pets, which take presses.
    for (Clip* actor : std::array<Clip*, 3>{&character, &enemy1, &enemy2}) {
        DisplaySettings::disableMouseInteraction(*actor);
    }
}

void TitleScreen::raiseButtons() {
    entry = make<Sequence>();
    int stamp = 0;
    for (const std::string_view buttonName : BUTTONS) {
        Clip& button = child(buttonName);
        // Starts 500 lower, so that the relative move in the step below ends at the place given in
        // the art.
        button.y += BUTTON_RISE;
        entry->addStep(++stamp, button, BUTTON_SECONDS,
                       {.y = by(-BUTTON_RISE), .ease = Ease::Linear, .onComplete = entry->next()});
        // Silent on the first visit of a run, because hasLoaded is set only after this loop. On
        // later visits the second and third buttons have the sound.
        if (hasLoaded && stamp > 1) {
            entry->addSoundEffect(stamp, SND_WHIP_OUT, 0.2);
        }
    }
    // The buttons use stamps 1 to 3, so this lands on 4, after the last one has risen.
    entry->addFunction(stamp + 1, {this, &TitleScreen::finishBuilding});
    entry->play();
    hasLoaded = true;
}

void TitleScreen::buildWorld() {
    const bool isTall = Screen::isScreenReallyLong();
    scrollableScenario.setBackground(SharedInterface::getSelectedItem(WORLDS) + 1);
    // One pipe for each pet, since placePets indexes the pipes by pet.
    scrollableScenario.addPipe(PETS.size(), PIPE_SPACING, character.y + (isTall ? 380 : 150),
                               character.y + (isTall ? 530 : 380));
    scrollableScenario.startScrolling();
}

void TitleScreen::finishBuilding() {
    // Set before the notice, so that whoever reacts to it already finds isBuilt true.
    hasBuilt = true;
    ScreenTemplate::buildScreen();
    listen(*this, Event::CLICK, {this, &TitleScreen::onOptionSelected});
}

void TitleScreen::updateScreen() {
    placePets();
    // The count is compared before it rises, so this happens on update 6001. It then stays at
    // 6001, which keeps the award from being asked for again and the count from overflowing.
    if (surpriseCount == SURPRISE_TICKS) {
        enemy1.destroy();
        enemy2.destroy();
        Main::mainObject->getAward(ACH_SECRET_4);
    }
    surpriseCount = std::min(surpriseCount + 1, SURPRISE_TICKS + 1);
}

void TitleScreen::placePets() {
    for (std::size_t i = 0; i < PETS.size(); ++i) {
        // Hidden pets are moved too. A pipe at y 600 puts its pet at 575, as y grows downwards.
        child(PETS[i]).setPosition(scrollableScenario.pipes[i]->position() - Point{0, PET_HEIGHT});
    }
}

void TitleScreen::onOptionSelected(const Event& press) {
    if (const int option = numberAmong(BUTTONS, press.target->name)) {
        // Stored first, so that the receiver of the notice can read which option was chosen.
        selectedOption = static_cast<Option>(option);
        notify(AppDelegateEvent::DID_CLICK_MENU_OPTION);
    } else if (const int pet = numberAmong(PETS, press.target->name)) {
        Main::mainObject->showPetPopUp(pet);
    }
}

void TitleScreen::performPhysicalTrait() {
    character.boom.visible = true;
    // A stop on the last frame makes the puff play once instead of looping.
    character.boom.addFrameScript(character.boom.totalFrames(), {&character.boom, &Clip::stop});
    character.boom.gotoAndPlay(1);
    Main::playSound(SND_SPRAY);
    Main::playSound(SND_WHIP_IN);
    character.updateTraits();
}

void TitleScreen::destroyScreen() {
    // The scenery registers its listeners in a context of its own, which the base class doesn't
    // stop. They end before the base class sends its notice, on which the next screen is built.
    DynEvent::stopAllContextEventListeners(ScrollableScenario::context);
    ScreenTemplate::destroyScreen();
}

} // namespace zorvane
