// The two goals of a field one and a half screens wide: pipes with a mouth that only balls pass through. The
// player's side defends the left one.
#pragma once

#include "challenges/physics_challenge.hpp"

namespace zorvane::Goals {

inline constexpr double FIELD_WIDTH = 1152;
inline constexpr double KICK_OFF_X = 562;
inline constexpr double MIN_CAMERA_X = 768 - FIELD_WIDTH;

// Posts are `Collision::WALL` and mouths `Collision::GOAL`, each tagged with its `FieldEnd`.
void build(ScrollableScenario& scenario, Space& space, double mouthY);

// The side that a ball at this place scores for, or nothing while it is in play. Out at the top or the
// bottom counts too, by the part of the field where that happens.
std::optional<int> scoringSide(Point ball, double leftLine, double topLine = -INFINITY);

} // namespace zorvane::Goals
