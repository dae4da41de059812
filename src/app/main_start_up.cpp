// The application's start, the edition's services, and going into the background.
#include "app/main.hpp"
#include "platform/device.hpp"
#include "platform/workers.hpp"
#include "runtime/stage.hpp"
#include "services/services.hpp"
#include "shell/loading_screen.hpp"
#include "shell/pop_up_window.hpp"
#include "shell/sound_manager.hpp"
#include "shell/title_screen.hpp"
#include "shell/top_bar.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/display_settings.hpp"
#include "toolkit/dyn_event.hpp"
#include "toolkit/dyn_sound.hpp"
#include "toolkit/memory.hpp"
#include "toolkit/screen.hpp"
#include "toolkit/sequence_max.hpp"
#include "toolkit/string_utils.hpp"

namespace zorvane {
namespace {

constexpr int TOP_BAR_HEIGHT = 280;

struct ThemeColors {
    Color title;
    Color text;
};

// Indexed by the selected theme, so the order of the pairs must follow the order of the themes in
// the shop. getUITextColor handles themes beyond the last pair.
constexpr ThemeColors THEME_COLORS[] = {
    {0xB64900, 0xFF6600}, {0x99003D, 0xFF5656}, {0x141414, 0x494949}, {0x6F00B8, 0x9600C7}};

// Looks for the name anywhere in the system's description, so version numbers around it don't
// matter.
bool runsOn(std::string_view system) {
    return StringUtils::contains(Device::current().os, system);
}

} // namespace

Main::Main() {
    mainObject = this;
    stage().color = 0x000000;
    topBar = &add<TopBar>();
    topBar->addEventListener(AppDelegateEvent::DID_CLICK_ON_BACK_BTN, {this, &Main::onBack});
    topBar->addEventListener(AppDelegateEvent::DID_CLICK_ON_INFO_BTN, {this, &Main::onInfo});
    stage().addChild(this);
    try {
        // Runs with the object already on the stage, as the start adds screens and may show an
        // alert. When storage is short the constructor still completes, leaving just that alert
        // and a hidden top bar.
        checkAvailability();
    } catch (...) {
        removeFromParent(); // or the stage would be left holding freed memory
        throw;
    }
}

// Leaves nothing behind for another start in the same process.
Main::~Main() {
    // Everything reset here is shared state that outlives the object. The sound manager is owned
    // by a member that is destroyed after this body, so the shared pointer to it has to be cleared
    // by hand.
    DynEvent::stopAllEventListeners();
    // Undoes the suspension made by pauseGame, in case the application ends while paused;
    // otherwise the clips of the next start would stand still.
    Clip::suspendAll(false);
    TitleScreen::hasLoaded = false;
    TopBar::criticalIssueCount = 0;
    mainObject = nullptr;
    soundManager = nullptr;
    shopManager = nullptr;
}

// Decided by exclusion: a system that names none of the three counts as Android, so a further
// platform would need its own test here.
bool Main::isAndroid() {
    return !runsOn("iPhone") && !runsOn("Mac") && !runsOn("Windows");
}

bool Main::isMac() {
    return runsOn("Mac");
}

// Rescales an amount per tick that was chosen for 60 ticks a second. At 30 ticks a second 5
// becomes 10, which covers the same distance in the same time.
double Main::getDeltaValue(double value) {
    return value * 60 / TICKS_PER_SECOND;
}

std::filesystem::path Main::getLocalStorageDirectory() {
    return isMac() ? Device::current().documentsDirectory : Device::current().storageDirectory;
}

Color Main::getUITextColor(bool isTitle) {
    const int theme = SharedInterface::getSelectedItem(THEMES);
    // A theme without a pair of its own gets black for both title and text. With four pairs,
    // themes 0 to 3 read the table and theme 4 stops here.
    if (theme >= std::ssize(THEME_COLORS)) {
        return 0x000000;
    }
    return isTitle ? THEME_COLORS[theme].title : THEME_COLORS[theme].text;
}

void Main::playSound(SoundName effect, double volume) {
    // There is no sound manager before initApp has made one, nor after the destructor, yet alerts
    // and buttons may exist at such times.
    if (soundManager) {
        soundManager->playSoundEffect(effect, volume);
    }
}

double Main::getTopBarHomeY() const {
    return topBar->iniY;
}

void Main::checkAvailability() {
    topBar->visible = false;
    if (Memory::testAvailability()) {
        initApp(true);
    } else {
        showCustomAlert(PopUpWindow::NO_SPACE_TITLE,
                        "Oops, you need at least 420MB of free storage to save your game progress.");
    }
}

// The order matters: SharedInterface is initialised before the sound manager is built from its
// switches, and before initAdVars reads its coins and stars. The services come ahead of the
// loading screen.
void Main::initApp(bool withServices) {
    shopManager = &ShopManager::getInstance();
    SharedInterface::init(*this);
    sound = std::make_unique<SoundManager>(SharedInterface::hasMusic, SharedInterface::hasSound);
    soundManager = sound.get();
    SequenceMax::sfxVolume = SharedInterface::sfxVolume;
    if (withServices) {
        initExtensionVariables();
    }
    Screen::setStagePosition(stage(), Screen::PORTRAIT_BOTTOM);
    surpriseGiftCount = 0;
    scrollableYPosition = static_cast<int>(topBar->iniY + TOP_BAR_HEIGHT);
    initLoadingScreen();
    initAdVars();
}

void Main::initExtensionVariables() {
    // The object is kept in a member and its parts are copied into members of their own, so the
    // rest of Main can reach them without going through it.
    services = std::make_unique<Services>();
    services->startServices({.host = *this,
                             .caller = *this,
                             .isAndroid = isAndroid(),
                             .localStorageDirectory = getLocalStorageDirectory(),
                             .onVideoRewarded = {this, &Main::onVideoRewarded},
                             .onVideoClosed = {this, &Main::onVideoClosed},
                             .onAuth = {this, &Main::onAuth}});
    ads = services->ads;
    backendless = services->backendless;
    leaderboards = services->leaderboards;
    sharer = services->sharer;
    notificationManager = services->notificationManager;

    // Android pauses the whole game when it loses focus and resumes it on return. The other
    // systems use the same event just to sync, and have no listener for coming back.
    if (isAndroid()) {
        stage().addEventListener(Event::DEACTIVATE, {this, &Main::pauseGame});
        stage().addEventListener(Event::ACTIVATE, {this, &Main::resumeGame});
    } else {
        stage().addEventListener(Event::DEACTIVATE, {this, &Main::onGameDidEnterInBackground});
    }
}

void Main::initLoadingScreen() {
    // Both IDs are set before the instance is requested, so the title screen is the one created.
    // It is built first and the loading screen added after it, so it is ready when that one goes.
    currentScreenID = targetFrame = TITLE_SCREEN;
    getNewSelectedScreenInstance();
    buildSelectedScreen();
    loadingScreen = &add<LoadingScreen>();
    topBar->visible = false;
    loadingScreen->buildScreen();
}

void Main::deleteLoadingScreen() {
    loadingScreen->destroyScreen();
    // The pointer must be null before handleItemSelection below, because playSelectedSong stays
    // silent as long as a loading screen exists. In the other order the first song wouldn't start.
    std::exchange(loadingScreen, nullptr)->removeFromParent();
    setUpTopBar();
    topBar->snapHome();
    topBar->updateNotifications();
    topBar->onExchangeCoins(); // counts up from the 0 that the bar was built with
    handleItemSelection(SONGS);
    // The start is over, and its building and painting have freed much: some 3 MiB of the title screen's
    // peak would otherwise stay with the heaps.
    Workers::returnFreedMemory();
    // Comes last, so that the alert is added once the loading screen is gone and the top bar is in
    // place.
    if (Memory::isStartedAnew()) {
        showCustomAlert("Oh no!",
                        "Your saved game couldn't be read, so a new game has started. The old one has "
                        "been kept aside.");
    }
}

void Main::applySoundSwitches() {
    soundManager->setConstraints(SharedInterface::hasMusic, SharedInterface::hasSound);
}

void Main::playSelectedSong() {
    // Each of the three reasons for silence has a counterpart that asks again when it ends:
    // resumeGame, deleteLoadingScreen and onVideoClosed. They must clear their flag or pointer
    // first, or the request is refused once more.
    if (!isPaused && !loadingScreen && !isVideoOnScreen) {
        soundManager->shiftTrack(SoundManager::trackOfSong(SharedInterface::getSelectedItem(SONGS)));
    }
}

void Main::pauseGame() {
    isPaused = true;
    DisplaySettings::disableMouseInteraction(*this);
    DynSound::stopAllSounds();
    soundManager->stopTrack();
    DynEvent::pauseAllEventListeners();
    // The hold is named for its reason, and resumeGame lifts the same one. Both calls have to
    // agree on it.
    Tween::pauseAll(Tween::Hold::Focus);
    Clip::suspendAll(true);
}

void Main::resumeGame() {
    // An activation without an earlier pause ends here, so nothing is resumed that wasn't stopped.
    // The flag is cleared in the same step because playSelectedSong, called below, refuses to play
    // while it is set.
    if (!std::exchange(isPaused, false)) {
        return;
    }
    DisplaySettings::enableMouseInteraction(*this);
    playSelectedSong();
    DynEvent::unpauseAllEventListeners();
    Tween::resumeAll(Tween::Hold::Focus);
    Clip::suspendAll(false);
}

void Main::onGameDidEnterInBackground() {
    backendless->sync();
}

} // namespace zorvane
