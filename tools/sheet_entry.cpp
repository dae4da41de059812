// zorvane-sheet: draws the frames of symbols side by side, so that art can be looked over at a glance.

#include "platform/log.hpp"
#include "runtime/clip.hpp"
#include "runtime/snapshot.hpp"
#include "runtime/svg_values.hpp"

#include <CLI/CLI.hpp>

#include <fstream>

namespace zorvane {
namespace {

constexpr double MARGIN = 10; // pixels
constexpr double CAPTION_HEIGHT = 22;

// The defaults hold for options that are not given. No columns means that drawSheet picks a
// number, no frames means all of them, and no box means one that fits every cell.
struct Request {
    std::string symbols;
    std::string output;
    std::string frames;
    std::string box;
    std::string background = "#ffe9bd";
    std::vector<std::string> childFrames;
    int width = 1500;
    int columns = 0;
    int ticks = 0;
};

Ref<Clip> makeCell(const Request& request, const Symbol& symbol, int frame) {
    const auto clip = make<Clip>(symbol);
    // The frame comes before the settings, so that the children looked up are those of this frame.
    clip->gotoAndStop(frame);
    for (const std::string& setting : request.childFrames) {
        const std::size_t equals = setting.find('=');
        // Every setting is tried on every cell, and a path that a cell lacks is passed over.
        if (Clip* child = clip->find(setting.substr(0, equals))) {
            const std::string wanted = setting.substr(equals + 1);
            child->visible = wanted != "hide";
            if (child->visible) {
                child->gotoAndStop(child->symbol().frameNamed(wanted));
            }
        }
    }
    return clip;
}

std::vector<Ref<Clip>> makeCells(const Request& request) {
    // A flag for each frame number. Frames count from 1, so the one at 0 is not read, and frames
    // past the end are not wanted.
    const std::vector<bool> wanted =
        request.frames.empty() ? std::vector<bool>{} : svg::frames(request.frames);
    std::vector<Ref<Clip>> cells;
    for (const std::string_view name : svg::split(request.symbols, ",")) {
        const Symbol& symbol = Symbol::load(name);
        for (int frame = 1; frame <= symbol.totalFrames; ++frame) {
            if (wanted.empty() || (frame < std::ssize(wanted) && wanted[frame])) {
                cells.push_back(makeCell(request, symbol, frame));
            }
        }
    }
    // The clocks start only when all cells exist, so that each has run for the same number of
    // ticks. The cells themselves are stopped at their frames; what moves is the children that
    // play.
    for (int tick = 0; tick < request.ticks; ++tick) {
        Clip::advanceAll();
    }
    return cells;
}

Image drawSheet(const Request& request) {
    const auto cells = makeCells(request);
    // Starting from a small box around the origin keeps width and height above zero for the
    // divisions below, even when there are no cells or they are empty.
    Rect box{-1, -1, 2, 2};
    for (const auto& cell : cells) {
        box = box.united(cell->bounds());
    }
    box = svg::box(request.box).value_or(box);

    // At least 1, so that the column count is never zero when it divides.
    const int count = std::max(1, static_cast<int>(cells.size()));
    // Twelve cells with a box of 100 by 100 give the root of 15.6, rounded up to 4 columns.
    const int squarish = static_cast<int>(std::ceil(std::sqrt(count * box.height / box.width * 1.3)));
    const int columns = request.columns > 0 ? request.columns : std::min(squarish, count);
    // With 4 columns in a width of 1500, each has 375 less the margin, 365, which would be a scale
    // of 3.65 for a box 100 wide; it is held at 3. The steps are then 310 and 332, and 12 cells
    // fill 3 rows: 1250 by 996 pixels.
    const double scale = std::min((1.0 * request.width / columns - MARGIN) / box.width, 3.0);
    const Point step{box.width * scale + MARGIN, box.height * scale + MARGIN + CAPTION_HEIGHT};
    Image sheet(static_cast<int>(step.x * columns + MARGIN),
                static_cast<int>(step.y * ((count - 1) / columns + 1)),
                0xFF000000 | svg::color(request.background).value_or(0xFFFFFF));

    for (int i = 0; i < std::ssize(cells); ++i) {
        Clip& cell = *cells[i];
        const Matrix corner =
            Matrix::translation(MARGIN + i % columns * step.x, MARGIN + i / columns * step.y);
        // Art that reaches beyond the box would run into the neighbouring cells. A mask that the
        // cell already has is narrowed, not replaced.
        cell.mask = cell.mask.value_or(box).intersection(box);
        // The matrices apply from right to left: the box's corner moves to the origin, the cell is
        // scaled, and only then is it put in its place.
        drawInto(sheet, cell, corner * Matrix::scaling(scale, scale) * Matrix::translation(-box.x, -box.y));
        const TextField caption({.size = 17, .color = 0x35203F, .width = step.x - MARGIN},
                                std::to_string(cell.currentFrame()) + ' ' + std::string(cell.currentLabel()));
        drawInto(sheet, caption, corner * Matrix::translation((step.x - MARGIN) / 2, step.y - MARGIN - 4));
    }
    return sheet;
}

} // namespace
} // namespace zorvane

int main(int argc, char** argv) {
    using namespace zorvane;
    Request request;
    CLI::App app("Draws the frames of symbols side by side.");
    app.add_option("SYMBOL", request.symbols, "Such as actors/Bird; several with commas between")->required();
    app.add_option("OUT", request.output, "The PNG file to write")->required();
    app.add_option("--frames", request.frames, "Only these, such as 1-8,12");
    app.add_option("--set", request.childFrames,
                   "PATH=FRAME, PATH=LABEL or PATH=hide for a child in every cell");
    app.add_option("--ticks", request.ticks, "Lets the children that play run on for so many ticks");
    app.add_option("--box", request.box, "\"X Y WIDTH HEIGHT\": the area that each cell shows");
    app.add_option("--columns", request.columns, "Cells in a row");
    app.add_option("--width", request.width, "The sheet's greatest width in pixels")
        ->check(CLI::Range(100, 8000));
    app.add_option("--background", request.background, "A colour such as #00ccee");
    // On a mistake in the arguments, or for --help, this macro returns from main with CLI11's exit
    // code.
    CLI11_PARSE(app, argc, argv);

    try {
        Clip::ignoreClasses();
        // The flush makes a failed write show in the stream's state while it can still be tested;
        // left to the destructor, it would go unnoticed.
        if (!(std::ofstream(request.output, std::ios::binary)
              << encodePng(drawSheet(request)) << std::flush)) {
            throw std::runtime_error("cannot write " + request.output);
        }
    } catch (const std::exception& error) {
        Log::warn(error.what());
        return 1;
    }
}
