// The player's progress as the backend's table "Player" holds it.
#pragma once

#include "runtime/object.hpp"
#include "state/shared_interface.hpp"

namespace zorvane {

class CloudRecord : public Object {
public:
    // The device's state as the body of a request.
    static std::string ofDevice(const std::string& playerID);

    // Checks all of it, and throws unless every field is of its type and within its range.
    explicit CloudRecord(const nlohmann::json& record);

    // Merges it into the game state and saves that.
    void restore() const;

    int totalCoins;

private:
    using Flags = std::vector<bool>; // two for each award or product

    void restoreAwards() const;
    void restoreShop() const;

    std::string metadata; // a JSON object
    Flags awards;
    std::vector<MinigameRecord> minigames;
    std::vector<ChestRecord> surpriseData;
    std::vector<int> challengeData;
    std::vector<TournamentRecord> tournamentData;
    std::optional<Date> lastBonusDate;
    std::vector<Flags> shopInfo;
    int credits;
};

} // namespace zorvane
