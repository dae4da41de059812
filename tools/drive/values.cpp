// The values that the driver can read from the game.
#include "app/main.hpp"
#include "drive/driver.hpp"
#include "drive/numbers.hpp"
#include "drive/sightings.hpp"
#include "minigames/game_container.hpp"
#include "platform/platform_error.hpp"
#include "shell/pop_up_window.hpp"
#include "state/shared_interface.hpp"
#include "toolkit/in_game_score.hpp"

#include <nlohmann/json.hpp>

namespace zorvane {

namespace {

constexpr std::string_view TEXT_PREFIX = "text:";
// These are also the names of the displays on the stage, which findVisible looks up.
constexpr std::array SCORE_NAMES{"score", "score1", "score2", "score3", "score4"};

// Turns each line break into a backslash and an n, so that a value fills one line of output and
// can be compared with text from a script line.
std::string onOneLine(std::string_view text) {
    std::string line;
    for (const char letter : text) {
        line += letter == '\n' ? "\\n" : std::string(1, letter);
    }
    return line;
}

std::string popUpTitle() {
    const std::vector<PopUpWindow*> popUps = visibleOfType<PopUpWindow>(stage());
    // The list runs back to front, so the last pop-up is the topmost.
    return popUps.empty() ? "" : onOneLine(popUps.back()->text("window.title").text());
}

} // namespace

// Answers each value as text. The names are tried in this order, so a saved field that shares a
// name with an earlier case cannot be reached. An unknown name is a mistake in the script and
// throws a UsageError.
std::string Driver::value(std::string_view name) const {
    if (name == "screen") {
        return std::to_string(static_cast<int>(application().getSelectedScreenID()));
    }
    if (name == "credits") {
        return std::to_string(std::llround(ShopManager::getInstance().credits));
    }
    if (name == "stars") {
        return std::to_string(SharedInterface::getAmountOfUnlockedStars());
    }
    if (std::ranges::count(SCORE_NAMES, name) > 0) {
        const auto* display = findVisible<InGameScore>(name);
        // Only "score" has the container's score to fall back on; the numbered ones are empty
        // while their display is not visible.
        if (!display && name == "score") {
            return std::to_string(GameContainer::getScore());
        }
        return display ? std::to_string(display->score) : "";
    }
    if (name == "popup") {
        return popUpTitle();
    }
    if (name == "objects") {
        return std::to_string(DisplayObject::liveCount());
    }
    if (name.starts_with(TEXT_PREFIX)) {
        const auto* field = findVisible<TextField>(name.substr(TEXT_PREFIX.size()));
        // A field that is not visible and one without text both give an empty value.
        return field ? onOneLine(field->text()) : "";
    }
    if (const auto field = SharedInterface::getSavedField(name)) {
        // Strings come without JSON's quotes; other types are written as JSON, such as true or
        // [1,2].
        return field->is_string() ? onOneLine(field->get<std::string>()) : field->dump();
    }
    throw UsageError("there is no value called " + std::string(name));
}

// An empty value, such as that of a score not on display, fails here as well.
double Driver::number(std::string_view name) const {
    const std::string text = value(name);
    if (const auto number = parseNumber(text)) {
        return *number;
    }
    throw CheckFailed(std::string(name) + '=' + text + " is no number");
}

} // namespace zorvane
