/*
 * Measures the visible screen in design units, where the width is fixed at originalX and the
 * height follows the device's proportion. The other measures derive from that height and are
 * worked out afresh on each call. The orientation is shared state: setStagePosition changes it,
 * and later factors and screenshots depend on it.
 */
#include "toolkit/screen.hpp"

#include "platform/device.hpp"
#include "platform/files.hpp"
#include "runtime/snapshot.hpp"

#include <cmath>

namespace zorvane::Screen {

namespace {

constexpr double LONG_PROPORTION = 1.5;
constexpr double REALLY_LONG_PROPORTION = 1.7;
constexpr int JPEG_QUALITY = 100;

Orientation orientation = PORTRAIT_CENTER;

double visibleHeight() {
    const Device& device = Device::current();
    return device.isDesktop() ? std::round(originalX * Device::DESKTOP_PROPORTION)
                              : static_cast<double>(originalX) * device.screenHeight / device.screenWidth;
}

double getMatrixTranslation() {
    if (orientation == PORTRAIT_TOP) {
        return 0;
    }
    // With 80 units of additional height, the shift is 40 when centred and 80 at the bottom.
    return getAdditionalHeight() / (orientation == PORTRAIT_CENTER ? 2 : 1);
}

} // namespace

void setStagePosition(Stage& stage, Orientation mode) {
    // Centring leaves the stage's align as it was, even after an earlier top or bottom.
    if (mode != PORTRAIT_CENTER) {
        stage.align = mode == PORTRAIT_TOP ? Stage::Align::Top : Stage::Align::Bottom;
    }
    orientation = mode;
}

double getProportion() {
    return visibleHeight() / originalX;
}

bool isScreenLong() {
    return getProportion() > LONG_PROPORTION;
}

bool isScreenReallyLong() {
    return getProportion() > REALLY_LONG_PROPORTION;
}

double getAdditionalHeight() {
    return visibleHeight() - originalY;
}

Rect visibleArea() {
    // The negative start makes the area end at originalY, whatever the visible height.
    return {0, -getAdditionalHeight(), originalX, visibleHeight()};
}

double adjustValue(double length) {
    return length * visibleHeight() / originalY;
}

double getFactor() {
    return (getProportion() - getOriginalProportion()) * (orientation == PORTRAIT_CENTER ? 300 : 600);
}

Image getScreenie(const DisplayObject& target) {
    // The cast drops any fraction of a row.
    Image image(originalX, static_cast<int>(visibleHeight()), 0xFF000000 | globalColor);
    drawInto(image, target, Matrix::translation(0, getMatrixTranslation()));
    return image;
}

bool saveScreenie(const DisplayObject& target, const std::filesystem::path& relativePath) {
    return Files::replace(Device::current().documentsDirectory / relativePath,
                          encodeJpeg(getScreenie(target), JPEG_QUALITY), Files::Access::Shared);
}

} // namespace zorvane::Screen
