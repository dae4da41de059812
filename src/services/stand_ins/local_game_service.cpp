/*
 * Keeps a player's id, best scores and unlocked achievements in a JSON file and lists them in a
 * `ListWindow`. The file is read on construction; later changes set `hasUnsavedChanges`, without
 * which `save` writes nothing. Scores are saved through the notice queue, achievements at once,
 * and the destructor tries to write whatever is left.
 */
#include "services/stand_ins/local_game_service.hpp"

#include "platform/files.hpp"
#include "platform/log.hpp"
#include "services/stand_ins/list_window.hpp"

#include <nlohmann/json.hpp>

#include <random>

namespace zorvane {

namespace {

using Json = nlohmann::json;

// Not from the game's seeded generator: two devices that play the same seed are still two players.
std::string newPlayerID() {
    std::random_device device;
    return "L" + std::to_string(std::uniform_int_distribution<std::uint64_t>()(device));
}

} // namespace

LocalGameService::LocalGameService(std::filesystem::path file, std::vector<Entry> boards,
                                   std::vector<Entry> achievements)
    : file(std::move(file)), boards(std::move(boards)), achievements(std::move(achievements)) {
    load();
}

LocalGameService::~LocalGameService() {
    save();
}

void LocalGameService::load() {
    Files::keepPrivate(file); // its player id finds the player's cloud copy
    try {
        // With nothing to read, an empty object stands in, and each missing key leaves its member
        // as it was.
        const Json stored = Json::parse(Files::read(file).value_or("{}"));
        // Read first, so a "scores" field of the wrong type throws only after the id has been
        // taken over.
        playerID = stored.value("playerID", playerID);
        bestScores = stored.value("scores", bestScores);
        unlocked = stored.value("achievements", unlocked);
    } catch (const Json::exception&) {
        Log::warn(file.string() + " is damaged; the leaderboards start afresh");
    }
    if (playerID.empty()) {
        playerID = newPlayerID();
        hasUnsavedChanges = true;
        // Written right away, so that the next run finds the same id.
        save();
    }
}

void LocalGameService::save() {
    if (hasUnsavedChanges) {
        const Json stored{{"playerID", playerID}, {"scores", bestScores}, {"achievements", unlocked}};
        // The mark stays after a failed write, so the next `save` tries again.
        hasUnsavedChanges = !Files::replace(file, stored.dump(4));
        if (hasUnsavedChanges) {
            Log::warn("cannot write " + file.string());
        }
    }
}

void LocalGameService::signIn() {
    notices.post({this, &LocalGameService::answerSignIn});
}

void LocalGameService::answerSignIn() {
    onSignInSuccess(playerID);
}

void LocalGameService::submitScore(const std::string& boardID, int score) {
    // A board's first score counts even if it is 0. After a best of 120, another 120 changes
    // nothing and 121 replaces it.
    if (!bestScores.contains(boardID) || score > bestScores[boardID]) {
        bestScores[boardID] = score;
        // One tick may bring many reports; they are written together.
        hasUnsavedChanges = true;
        notices.post({this, &LocalGameService::save});
    }
}

// `insert` tells whether the id is new, and `|=` keeps an earlier unsaved change marked when it is
// not.
void LocalGameService::unlockAchievement(const std::string& achievementID) {
    // At once, because the game never sends an achievement twice.
    hasUnsavedChanges |= unlocked.insert(achievementID).second;
    save();
}

void LocalGameService::showLeaderboards() {
    std::vector<ListWindow::Row> rows;
    for (const Entry& board : boards) {
        // Looks before it reads, because `[]` would add a score of 0 for a board never played.
        rows.push_back(
            {board.name, bestScores.contains(board.id) ? std::to_string(bestScores[board.id]) : "-"});
    }
    make<ListWindow>("Leaderboards", std::move(rows));
}

void LocalGameService::showAchievements() {
    std::vector<ListWindow::Row> rows;
    for (const Entry& achievement : achievements) {
        rows.push_back({achievement.name, unlocked.contains(achievement.id) ? "Done!" : "-"});
    }
    make<ListWindow>("Achievements", std::move(rows));
}

} // namespace zorvane
