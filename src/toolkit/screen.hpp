// The device's proportion, as the numbers that layouts need, and screenshots. The design area is 768 by 1024;
// a taller screen shows more above it, at negative y.
#pragma once

#include "runtime/stage.hpp"

#include <filesystem>

namespace zorvane::Screen {

inline constexpr int originalX = 768;
inline constexpr int originalY = 1024;

enum Orientation { PORTRAIT_TOP = 4, PORTRAIT_CENTER, PORTRAIT_BOTTOM };

inline Color globalColor = 0xFFFFFF; // behind screenshots

void setStagePosition(Stage& stage, Orientation mode);

// Height over width.
double getProportion();
constexpr double getOriginalProportion() {
    return static_cast<double>(originalY) / originalX;
}
bool isScreenLong();
bool isScreenReallyLong();
// The design points shown beyond 1024.
double getAdditionalHeight();
// The design area and the additional height above it.
Rect visibleArea();
// Stretches a length drawn for a height of 1024 to this screen.
double adjustValue(double length);
// How far windows are lifted.
double getFactor();

// The target's content, unmoved and unscaled, as far as the screen shows it; one pixel a point.
Image getScreenie(const DisplayObject& target);
// Writes that as a JPEG file under the documents folder. False when it could not be written.
[[nodiscard]] bool saveScreenie(const DisplayObject& target, const std::filesystem::path& relativePath);

} // namespace zorvane::Screen
