// The cloud copy of the iOS edition: finding it, and restoring one that is ahead of the device.
#include "app/main.hpp"
#include "platform/settings.hpp"
#include "runtime/tween.hpp"
#include "services/backendless_adapter.hpp"
#include "shell/loading_screen.hpp"
#include "shell/pop_up_window.hpp"
#include "shell/sound_manager.hpp"
#include "shell/top_bar.hpp"
#include "toolkit/dyn_animation.hpp"
#include "toolkit/dyn_sound.hpp"
#include "toolkit/dyn_transition.hpp"
#include "toolkit/waiter.hpp"

namespace zorvane {
namespace {

constexpr char PLAYER_ID_KEY[] = "playerID";
constexpr int RESTORE_TICKS = 120;

void stopEverything() {
    // Both halves of a restore call this: retrieveData() before it loads the record, and
    // restartApp() again for whatever began during the wait.
    Tween::killAll();
    DynTransition::disposeFadingTransition();
    DynEvent::stopAllEventListeners();
}

} // namespace

bool Main::isDeveloper() {
    return Settings::current().isDeveloper(Memory::getText(PLAYER_ID_KEY));
}

void Main::onAuth(const std::string& playerId) {
    const std::string& id = isMac() || playerId.empty() ? Settings::current().fallbackPlayerId : playerId;
    // The first id stays saved. A later sign-in with another id leaves it alone, though the
    // adapter is still started with the id of that sign-in.
    if (Memory::getText(PLAYER_ID_KEY).empty()) {
        Memory::setText(PLAYER_ID_KEY, id);
    }
    backendless->init(id);
}

void Main::onNewerSaveFound(const Ref<CloudRecord>& record) {
    loadedObj = record;
    ++TopBar::criticalIssueCount;
    topBar->updateNotifications();
}

void Main::showCloudStatus() {
    const std::string id = Memory::getText(PLAYER_ID_KEY);
    // A waiting save is asked about before the connection is looked at, so the status texts appear
    // only when there is nothing to restore.
    if (loadedObj) {
        addPopUp().displayMessage(
            PopUpWindow::CLOUD_SAVE_TITLE,
            "It looks like you already have a saved game. Would you like to download your progress?",
            PopUpWindow::TWO_WAY_CHOICE);
    } else if (id.empty()) {
        showCustomAlert(
            "Info", "Status: <font color=\"#660000\">Not connected!</font><br>Please login to Game Center!");
    } else if (backendless->status == BackendlessAdapter::STATUS_INIT) {
        // Signed in, but no record has been read or made yet (none could be, or it could not be
        // read), so nothing is copied until one is.
        showCustomAlert("Info", "Status: <font color=\"#660000\">Not connected!</font><br>Player ID: " +
                                    TextField::escape(id));
    } else {
        showCustomAlert("Info", "Status: <font color=\"#006600\">Connected!</font><br>Player ID: " +
                                    TextField::escape(id));
    }
}

void Main::retrieveData() {
    // Clearing loadedObj further down makes a second call end here, until another newer save is
    // found.
    if (!loadedObj) {
        return;
    }
    stopEverything();
    DynSound::stopAllSounds();
    DynAnimation::stopAllAnimations(*screen);
    TopBar::criticalIssueCount = 0;
    backendless->loadPlayerData();
    loadedObj = nullptr;
    showCustomAlert("Downloading...", "Please wait while we download your game progress from Game Center!");
    // Without buttons the player has nothing to answer while the restore waits: 120 ticks at 60 a
    // second are two seconds.
    popUpWindow->hideButtons();
    // Set after stopEverything(), which therefore cannot cancel it.
    Waiter::after(RESTORE_TICKS, {this, &Main::restartApp});
}

void Main::restartApp() {
    stopEverything();
    // The tournament is held statically, not as a child, so removing the children would leave it
    // running.
    endTournament();
    // The member reference keeps the top bar alive while the stage is emptied, so the same bar can
    // be put back.
    removeChildren();
    addChild(topBar);
    topBar->resetStarScale();
    soundManager->stopTrack();
    initApp(false);
    backendless->status = BackendlessAdapter::STATUS_UPDATED;
}

} // namespace zorvane
