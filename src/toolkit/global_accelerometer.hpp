// The device's latest sideways tilt.
#pragma once

namespace zorvane::GlobalAccelerometer {

// Starts listening, from a reading of 0.
void createAccelerometer();
// The reading keeps its last value.
void pauseAccelerometer();
void resumeAccelerometer();
// In g; positive with the left edge down.
double getX();

} // namespace zorvane::GlobalAccelerometer
