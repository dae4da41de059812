// What the game state asks of the application, which shows and reports what the state only counts.
#pragma once

#include <string>

namespace zorvane {

// The first four may be called during `SharedInterface::init`, before sound and services exist.
class StateHost {
public:
    // Adds to the balance and to the lifetime coins.
    virtual void getCoins(int amount) = 0;
    // Unlocks a star with its notice and feedback. True when it was still locked.
    virtual bool getAward(int id) = 0;
    virtual void setSelectedSong(int index) = 0;
    // Queues a notice and refreshes the top bar's badges.
    virtual void pushNotification(int type, const std::string& title, const std::string& message) = 0;

    // To the leaderboard in the given slot of the ranking list.
    virtual void reportScore(int slot, int value) = 0;
    // Refreshes the top bar's free-coins button.
    virtual void updateVideoTrigger() = 0;
    // Hands `hasMusic` and `hasSound` to the music manager.
    virtual void applySoundSwitches() = 0;
    virtual void handleItemSelection(int category) = 0;

protected:
    ~StateHost() = default;
};

} // namespace zorvane
