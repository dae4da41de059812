// What a place on the podium earns.
#pragma once

namespace zorvane {

class Tournament;

namespace TournamentRewards {

// In coins.
int prizeOf(const Tournament& tournament);
// Records a win, which unlocks the next tournament, and grants the stars for the place and the points.
void recordResult(const Tournament& tournament);

} // namespace TournamentRewards
} // namespace zorvane
