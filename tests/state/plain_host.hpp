// A saved game in a temporary folder, with an application that shows nothing and notes what it is asked.
#pragma once

#include "platform/device.hpp"
#include "state/shared_interface.hpp"

#include <cstdlib>
#include <map>

namespace zorvane {

// The storage folder for as long as this lives.
struct TemporaryStorage {
    TemporaryStorage() {
        std::string pattern = std::filesystem::temp_directory_path() / "zorvane-XXXXXX";
        Device::current().storageDirectory = folder = mkdtemp(pattern.data());
    }
    TemporaryStorage(const TemporaryStorage&) = delete;
    ~TemporaryStorage() { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

// `SharedInterface::init(host)` starts a new game, and after that restarts it.
struct PlainHost final : StateHost {
    void getCoins(int amount) override {
        ShopManager::getInstance().addCredits(amount);
        SharedInterface::incrementTotalCoins(amount);
    }
    bool getAward(int id) override {
        const bool isNew = SharedInterface::getAward(id);
        if (isNew) {
            granted.push_back(id);
        }
        return isNew;
    }
    void setSelectedSong(int index) override {
        ShopManager& shop = ShopManager::getInstance();
        shop.selectProduct(shop.categories[SONGS].productVector[index].label);
    }
    void pushNotification(int type, const std::string& title, const std::string& message) override {
        SharedInterface::pushNotification(type, title, message);
    }
    void reportScore(int slot, int value) override { reported[slot] = value; }
    void updateVideoTrigger() override {}
    void applySoundSwitches() override {}
    void handleItemSelection(int) override {}

    TemporaryStorage storage;
    std::vector<int> granted;
    std::map<int, int> reported;
};

} // namespace zorvane
