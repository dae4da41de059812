// Gets about the tournament screens by touch.
#pragma once

#include "challenges/challenge_test.hpp"
#include "challenges/tournament.hpp"
#include "state/shared_interface.hpp"
#include "state/shop_manager.hpp"

namespace zorvane {

class TournamentTest : public ChallengeTest {
protected:
    // Waits for a screen and its entry, and turns down whatever advertising came with it.
    void arriveAt(ScreenId id) {
        // Throws instead of recording a failed expectation, so the test stops here and does not go
        // on tapping on the wrong screen.
        if (!game->until([&] { return screenId() == id; }, 600)) {
            throw CheckFailed("the screen is still " + game->value("screen"));
        }
        game->wait(60);
        game->closeAdverts();
        // Turning down a question also takes it off the buttons that the caller taps next.
        if (findVisible("btnNo")) {
            game->run("tap btnNo \n wait 60");
        }
    }

    void openPicker() {
        game->perform([&] { app().navigateTo(Main::GAME_MENU); });
        arriveAt(Main::GAME_MENU);
        game->tap("opt4");
        arriveAt(Main::TOURNAMENT_SCREEN);
    }

    void swipe(double distance, double y = 500) {
        // Centred on 384, the middle of the screen: a distance of -300 goes from 534 to 234.
        const double from = 384 - distance / 2;
        game->press(1, {from, y});
        game->move(1, {from + distance, y});
        game->wait();
        game->release(1);
        game->wait(60);
    }

    // From anywhere to the first standings.
    void enter(int row) {
        // Five wins in the row's challenge open its tournament. The ids start at 1, the table at
        // 0.
        SharedInterface::challengeData[Tournament::data[row].challengeId - 1] = 5;
        openPicker();
        // One swipe a page, so row 0 needs none.
        for (int page = 0; page < row; ++page) {
            swipe(-300);
        }
        shoot("picker" + std::to_string(row));
        game->tap("startBtn");
        arriveAt(Main::STANDINGS_SCREEN);
    }

    void startRound() {
        game->tap("startBtn");
        passIntro();
    }

    // Until the prize is counted.
    void watchCeremony() {
        if (!game->until([] { return findVisible("backBtn"); }, 600)) {
            throw CheckFailed("the ceremony does not end");
        }
    }

    void shoot(const std::string& moment) {
        // Off unless the folder is named in the environment. The height in the name keeps the
        // shots of different screens apart.
        if (const char* folder = std::getenv("ZORVANE_SHOTS")) {
            const std::string height = std::to_string(std::lround(stage().view().height));
            game->saveShot(std::filesystem::path(folder) / (height + '-' + moment + ".png"));
        }
    }
};

} // namespace zorvane
