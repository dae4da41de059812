// Where the fields of the physics challenges are closed above. A walled field has its ceiling far above the
// screen, football's lies just above it, and the sky's lies near the top of the screen, behind the score
// board and the time bar: whatever flies up there goes on out of sight and comes back.
#include "challenges/challenge_test.hpp"
#include "challenges/physics_challenge.hpp"
#include "toolkit/screen.hpp"

namespace zorvane {
namespace {

struct Ceiling {
    const char* name;
    int challenge;
    // Its underside in the challenge's coordinates, on the screen that is played.
    double (*underside)();

    friend void PrintTo(const Ceiling& each, std::ostream* out) { *out << each.name; }
};

// Near the top of the screen, which a long screen's field, raised by 100, has 100 further down.
double skyCeiling() {
    return Main::mainObject->getTopBarHomeY() + (Screen::isScreenLong() ? 220 : 120);
}

constexpr Ceiling CEILINGS[] = {
    {"Football", CHALLENGE_FOOTBALL, [] { return -100.0; }},
    {"FunBattle", CHALLENGE_MONSTERBUSTER, [] { return -1900.0; }},
    {"Volleyball", CHALLENGE_VOLLEYBALL, [] { return -1900.0; }},
    {"SkyBattle", CHALLENGE_SKYBATTLE, skyCeiling},
    {"SkyPolo", CHALLENGE_SKY_POLO, skyCeiling},
};

constexpr std::pair<int, int> SCREENS[] = {{768, 1014}, {768, 1024}, {1080, 1920}};

class CeilingOf : public ChallengeTest,
                  public testing::WithParamInterface<std::tuple<Ceiling, std::pair<int, int>>> {};

// A plain body that climbs straight up from the middle of the field stops under the ceiling and nowhere
// before it. It climbs fast until something stops it, and then the last stretch again slowly: a body sinks
// into what it meets by as much as it moves in a tick.
TEST_P(CeilingOf, LiesWhereTheRulesPutIt) {
    const auto& [ceiling, screen] = GetParam();
    boot({.game = {.screenWidth = screen.first, .screenHeight = screen.second}});
    auto& match = static_cast<PhysicsChallenge&>(begin(ceiling.challenge));
    constexpr double RADIUS = 10;
    const auto probe = make<Body>(Point{200, 300});
    probe->addCircle(RADIUS);
    match.space.add(probe);
    const auto climb = [&](double speed) { // points a second; answers where it stopped
        for (int tick = 0; tick < 300; ++tick) {
            probe->setVelocity({0, -speed});
            game->wait();
            if (probe->velocity().y > -speed / 2) {
                break;
            }
        }
        return probe->position().y;
    };
    const double reached = climb(1200);
    probe->setPosition({200, reached + 40});
    EXPECT_NEAR(climb(240) - RADIUS, ceiling.underside(), 4);
}

std::string nameOf(const testing::TestParamInfo<CeilingOf::ParamType>& row) {
    const auto& [ceiling, screen] = row.param;
    return std::string(ceiling.name) + std::to_string(screen.first) + 'x' + std::to_string(screen.second);
}

INSTANTIATE_TEST_SUITE_P(, CeilingOf,
                         testing::Combine(testing::ValuesIn(CEILINGS), testing::ValuesIn(SCREENS)), nameOf);

} // namespace
} // namespace zorvane
