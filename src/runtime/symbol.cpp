/*
 * Reads an SVG file into a Symbol, a flat list of layers with a timeline, and keeps it for later
 * calls. Symbol::load hands the file's root to a SymbolReader, which walks down the tree with a
 * copy of the surroundings for each element, so that siblings do not affect one another.
 * Neighbouring still elements merge into one drawing, while named, timed, moving or placed ones
 * get layers of their own. A named element that is neither a text field nor a placed file becomes
 * a Symbol inside its parent, with its own timeline. Placed files are kept by name only, and
 * preload follows those names.
 */
#include "runtime/symbol.hpp"

#include "runtime/art_error.hpp"
#include "runtime/art_file.hpp"
#include "runtime/picture.hpp"
#include "runtime/svg_values.hpp"

#include <algorithm>
#include <set>
#include <utility>

namespace zorvane {

namespace {

using pugi::xml_node;

bool isTag(xml_node element, std::string_view tag) {
    return element.name() == tag;
}

bool isDrawn(xml_node node) {
    constexpr std::string_view TAGS[] = {"g",       "use",      "path", "rect", "circle", "ellipse",
                                         "polygon", "polyline", "line", "text", "svg"};
    return node.type() == pugi::node_element && std::ranges::find(TAGS, node.name()) != std::end(TAGS);
}

// A reference with a '#' points to an element inside a document and is drawn as art; one without
// it names another symbol's file.
bool placesSymbol(xml_node element) {
    return isTag(element, "use") && hrefOf(element).find('#') == std::string_view::npos;
}

bool isTextField(xml_node element) {
    return isTag(element, "text") && (element.attribute("data-name") || element.attribute("data-width"));
}

// Declared ahead because the two functions call each other: an element has structure if anything
// drawn inside it has.
bool hasStructureInside(xml_node element);

// Whether the element is more than still art that can be merged with its neighbours.
bool hasStructure(xml_node element) {
    return element.attribute("data-name") || element.attribute("data-frame") ||
           element.attribute("data-keys") || element.attribute("data-part") || placesSymbol(element) ||
           isTextField(element) || hasClass(element, "hit") || hasStructureInside(element);
}

bool hasStructureInside(xml_node element) {
    return std::ranges::any_of(element.children(),
                               [](xml_node each) { return isDrawn(each) && hasStructure(each); });
}

// The default also stands in for an attribute that is there but empty.
double numberOf(xml_node element, const char* name, double whenAbsent = 0) {
    return svg::number(attribute(element, name), whenAbsent);
}

// For a use or a text field, x and y are part of where it stands, applied inside its own
// transform. For other shapes they belong to the drawn geometry, so adding them here would count
// them twice.
Matrix transformOf(xml_node element) {
    const Matrix own = svg::transform(attribute(element, "transform"));
    const bool hasOrigin = isTag(element, "use") || isTextField(element);
    return hasOrigin ? own * Matrix::translation(numberOf(element, "x"), numberOf(element, "y")) : own;
}

Rect areaOf(xml_node shape) {
    if (isTag(shape, "rect")) {
        return {numberOf(shape, "x"), numberOf(shape, "y"), numberOf(shape, "width"),
                numberOf(shape, "height")};
    }
    if (!isTag(shape, "circle") && !isTag(shape, "ellipse")) {
        throw ArtError("only a rect, a circle or an ellipse can be of the class \"hit\"");
    }
    // An absent rx or ry falls back to r, so one formula serves both shapes: a circle at (10, 20)
    // with r 5 gives a box from (5, 15), 10 wide and 10 high.
    const double radius = numberOf(shape, "r");
    const Point half{numberOf(shape, "rx", radius), numberOf(shape, "ry", radius)};
    return {numberOf(shape, "cx") - half.x, numberOf(shape, "cy") - half.y, 2 * half.x, 2 * half.y};
}

// Opacity 0 draws nothing, but the quad still has its area.
Quad invisible(Rect area) {
    return {nullptr, area, {}, 0, 0, {}};
}

// The colour of a rectangle that the renderer can fill without a texture.
std::optional<Color> plainFillOf(xml_node shape) {
    if (!isTag(shape, "rect") || shape.attribute("rx") || shape.attribute("transform")) {
        return std::nullopt;
    }
    // The ancestors are checked up to the root, since any of these attributes there could change
    // how the rectangle looks. It then stays a drawing.
    for (xml_node each = shape; each; each = each.parent()) {
        for (const char* name : {"class", "style", "stroke", "clip-path", "mask", "fill-opacity"}) {
            if (each.attribute(name)) {
                return std::nullopt;
            }
        }
    }
    return svg::color(attribute(shape, "fill"));
}

// Goes up to the root first and applies styles on the way back, so the nearest element wins. At
// each element the class comes before the explicit values, which can override it. A font-weight
// must be a number; a word such as "bold" is an ArtError.
void applyTextStyle(xml_node element, TextStyle& style, bool& isOutlined) {
    if (element.parent().type() == pugi::node_element) {
        applyTextStyle(element.parent(), style, isOutlined);
    }
    if (hasClass(element, "sign")) {
        style.color = 0xFFFFFF;
        style.letterSpacing = 2;
        isOutlined = true;
    }
    style.size = svg::number(styleValue(element, "font-size"), style.size);
    style.weight = static_cast<int>(svg::number(styleValue(element, "font-weight"), style.weight));
    style.letterSpacing = svg::number(styleValue(element, "letter-spacing"), style.letterSpacing);
    style.outlineWidth = svg::number(styleValue(element, "stroke-width"), style.outlineWidth);
    style.color = svg::color(styleValue(element, "fill")).value_or(style.color);
    if (const std::string_view stroke = styleValue(element, "stroke"); !stroke.empty()) {
        style.outlineColor = svg::color(stroke).value_or(style.outlineColor);
        isOutlined = stroke != "none";
    }
    if (const std::string_view anchor = styleValue(element, "text-anchor"); !anchor.empty()) {
        using enum TextStyle::Anchor;
        style.anchor = anchor == "start" ? Start : anchor == "end" ? End : Middle;
    }
}

Layer::Text textOf(xml_node element) {
    TextStyle style;
    bool isOutlined = false;
    applyTextStyle(element, style, isOutlined);
    // An outline without a positive width gets a fifth of the font size: 6 for a size of 30.
    style.outlineWidth = !isOutlined ? 0 : style.outlineWidth > 0 ? style.outlineWidth : style.size / 5;
    style.width = numberOf(element, "data-width");
    style.height = numberOf(element, "data-height");
    return {style, element.text().get()};
}

// Flattens the elements of one timeline into the layers of a symbol.
class SymbolReader {
public:
    // What the groups around an element hand down to it.
    struct Surroundings {
        // By frame number; empty for all frames.
        std::vector<bool> frames;
        Placement placement;
        // The groups passed on the way down, outermost first, each with the matrix from the
        // present element's space to that group's.
        std::vector<ArtFile::Wrapper> wrappers;

        // Every wrapper must follow each step down. Inside a group moved by (10, 0) and then one
        // moved by (0, 5), the outermost wrapper's toGroup moves by (10, 5), the next one's by (0,
        // 5).
        void transformBy(const Matrix& matrix) {
            placement.append(matrix);
            for (auto& wrapper : wrappers) {
                wrapper.toGroup = wrapper.toGroup * matrix;
            }
        }
    };

    SymbolReader(const ArtFile& file, Symbol& symbol) : file(file), symbol(symbol) {}

    void read(xml_node element, Surroundings around);

private:
    void readChildren(xml_node group, Surroundings around);
    void readElement(xml_node element, Surroundings around);
    void readFrames(xml_node element, Surroundings& around);
    void addDrawing(std::span<const xml_node> elements, const Surroundings& around,
                    bool isPlacedOutside = false);
    void addLayer(Layer::Content content, const Surroundings& around, xml_node element = {});
    // Stretches the timeline to take in this frame.
    void mention(int frame) { symbol.totalFrames = std::max(symbol.totalFrames, frame); }

    const ArtFile& file;
    Symbol& symbol;
    // The symbol's data-bounds in its own space. It must be set before any drawing is added, and
    // symbols inside do not inherit it.
    std::optional<Rect> crop;
};

void SymbolReader::read(xml_node element, Surroundings around) {
    symbol.className = attribute(element, "data-class");
    symbol.keyBinding = attribute(element, "data-key");
    symbol.playsAtOnce = element.attribute("data-play").as_bool();
    symbol.mask = svg::box(attribute(element, "data-mask"));
    for (const double frame : svg::numbers(attribute(element, "data-stop"))) {
        symbol.stopFrames.push_back(static_cast<int>(frame));
        mention(symbol.stopFrames.back());
    }
    // The bounds become the first layer, at the very back, so they lie behind all the art.
    if ((crop = svg::box(attribute(element, "data-bounds")))) {
        addLayer(invisible(*crop), around);
    }
    if (isTag(element, "g") || isTag(element, "svg")) {
        readChildren(element, std::move(around));
    } else {
        // A single shape that is a symbol of its own already has its transform and opacity in the
        // layer that places it, so they must be left out here.
        addDrawing({&element, 1}, around, true);
    }
    // An explicit data-frames wins over the frames mentioned, even if it is smaller. The result is
    // at least 1.
    symbol.totalFrames = std::max(1, element.attribute("data-frames").as_int(symbol.totalFrames));
}

void SymbolReader::readChildren(xml_node group, Surroundings around) {
    around.wrappers.push_back({group, {}});
    std::vector<xml_node> stillArt;
    for (const xml_node each : group.children()) {
        if (isDrawn(each) && hasStructure(each)) {
            // The collected art must go out before the structured element to keep the order from
            // back to front. Two paths, a placed symbol and a rect thus give three layers.
            addDrawing(std::exchange(stillArt, {}), around);
            readElement(each, around);
        } else if (isDrawn(each)) {
            stillArt.push_back(each);
        }
    }
    addDrawing(stillArt, around);
}

// Narrows the frames to those that both the element and its groups show. The element's highest
// frame counts towards the timeline even if a group hides it.
void SymbolReader::readFrames(xml_node element, Surroundings& around) {
    if (!element.attribute("data-frame")) {
        return;
    }
    std::vector<bool> frames = svg::frames(attribute(element, "data-frame"));
    mention(static_cast<int>(frames.size()) - 1);
    // There is a set flag to find, because svg::frames refuses an empty list. All labels go to
    // this frame, the first of the element's own list.
    const int first = static_cast<int>(std::find(frames.begin(), frames.end(), true) - frames.begin());
    for (const std::string_view label : svg::split(attribute(element, "data-label"), "|")) {
        symbol.labels.emplace_back(first, label);
    }
    // An empty list around means no limit. A group on 1-5 and an element on 4-8 leave frames 4 and
    // 5.
    for (std::size_t i = 0; i < frames.size() && !around.frames.empty(); ++i) {
        frames[i] = frames[i] && i < around.frames.size() && around.frames[i];
    }
    around.frames = std::move(frames);
}

void SymbolReader::readElement(xml_node element, Surroundings around) {
    readFrames(element, around);
    if (element.attribute("data-keys")) {
        auto motion =
            std::make_shared<const Motion>(attribute(element, "data-keys"), attribute(element, "data-ease"),
                                           svg::point(attribute(element, "data-pivot")));
        mention(motion->lastFrame());
        around.placement.append(std::move(motion));
    }
    const bool isNamed = element.attribute("data-name");
    // Such an element is one drawing that keeps its transform and opacity inside the art, so this
    // return must come before they are added to the surroundings.
    if (!isNamed && !isTextField(element) && !placesSymbol(element) && !hasStructureInside(element)) {
        addDrawing({&element, 1}, around);
        return;
    }

    around.transformBy(transformOf(element));
    around.placement.fade(numberOf(element, "opacity", 1));
    if (isTextField(element)) {
        addLayer(textOf(element), around, element);
    } else if (placesSymbol(element)) {
        addLayer(Layer::SymbolFile{file.resolve(hrefOf(element))}, around, element);
    } else if (isNamed) {
        // The inner symbol starts with no frames and no placement, as its layer carries those. It
        // does get the wrappers, so that its drawings still know the groups around them.
        auto inner = std::make_shared<Symbol>();
        inner->name = symbol.name + '.' + element.attribute("data-name").value();
        SymbolReader(file, *inner).read(element, {{}, {}, around.wrappers});
        addLayer(std::move(inner), around, element);
    } else {
        readChildren(element, std::move(around));
    }
}

void SymbolReader::addDrawing(std::span<const xml_node> elements, const Surroundings& around,
                              bool isPlacedOutside) {
    if (elements.empty()) {
        return;
    }
    const xml_node first = elements.front();
    std::optional<Rect> ownCrop;
    // Brings the crop from the symbol's space into the drawing's: 0 to 100 under a move by 10
    // becomes -10 to 90. Frame 1 can stand for all frames only if nothing moves; otherwise the
    // drawing is not cropped.
    if (crop && !around.placement.moves()) {
        ownCrop = around.placement.transformAt(1).inverted().apply(*crop);
    }
    if (hasClass(first, "hit")) {
        addLayer(invisible((isPlacedOutside ? Matrix{} : transformOf(first)).apply(areaOf(first))), around);
    } else if (const auto fill = elements.size() == 1 ? plainFillOf(first) : std::nullopt) {
        const Rect area = areaOf(first).intersection(ownCrop.value_or(areaOf(first)));
        addLayer(Quad{nullptr, area, {}, *fill, isPlacedOutside ? 1 : numberOf(first, "opacity", 1), {}},
                 around);
    } else {
        addLayer(Picture::of(file.extract(elements, around.wrappers, isPlacedOutside), ownCrop, file.name()),
                 around);
    }
}

// Without an element, as for drawings, the layer has no name, key or held frame and starts
// visible.
void SymbolReader::addLayer(Layer::Content content, const Surroundings& around, xml_node element) {
    Layer layer{.content = std::move(content),
                .name = std::string(attribute(element, "data-name")),
                .instance = symbol.instanceCount,
                .frames = around.frames,
                .placement = around.placement,
                .heldFrame = std::string(attribute(element, "data-show")),
                .keyBinding = std::string(attribute(element, "data-key")),
                .startsHidden = element.attribute("data-hidden").as_bool()};
    // The same name with the same file means the same object on another layer, so it takes over
    // the earlier instance number. Unnamed ones stay separate.
    if (const auto* placed = std::get_if<Layer::SymbolFile>(&layer.content); placed && !layer.name.empty()) {
        for (const Layer& earlier : symbol.layers) {
            const auto* other = std::get_if<Layer::SymbolFile>(&earlier.content);
            if (other && earlier.name == layer.name && other->name == placed->name) {
                layer.instance = earlier.instance;
            }
        }
    }
    // Grows only for a new number: after instances 0 and 1, a layer that reuses 0 leaves the count
    // at 2.
    symbol.instanceCount = std::max(symbol.instanceCount, layer.instance + 1);
    symbol.layers.push_back(std::move(layer));
}

// Inner symbols have no file of their own, so they are searched directly for the files they place.
void preloadPlaced(const Symbol& symbol) {
    for (const Layer& layer : symbol.layers) {
        if (const auto* file = std::get_if<Layer::SymbolFile>(&layer.content)) {
            Symbol::preload(file->name);
        } else if (const auto* inner = std::get_if<std::shared_ptr<Symbol>>(&layer.content)) {
            preloadPlaced(**inner);
        }
    }
}

} // namespace

// References stay valid because map entries do not move when others are added. A symbol is stored
// only once it has been read whole, so a failed load leaves no entry.
const Symbol& Symbol::load(std::string_view name) {
    static std::map<std::string, Symbol, std::less<>> symbols;
    if (const auto found = symbols.find(name); found != symbols.end()) {
        return found->second;
    }
    const ArtFile& file = ArtFile::load(name);
    Symbol symbol;
    symbol.name = name;
    try {
        SymbolReader(file, symbol).read(file.root(), {});
    } catch (const ArtError& error) {
        throw ArtError("in the art file " + symbol.name + ".svg: " + error.what());
    }
    // The symbol holds all that it needs of the file: its drawings as text of their own.
    ArtFile::release(name);
    return symbols.emplace(name, std::move(symbol)).first->second;
}

void Symbol::preload(std::string_view name) {
    static std::set<std::string> done;
    // The name is marked before its contents are followed, so symbols that place each other do not
    // recurse for ever.
    if (done.emplace(name).second) {
        preloadPlaced(load(name));
    }
}

bool Symbol::exists(std::string_view name) {
    return std::filesystem::exists(ArtFile::pathOf(name));
}

// If a label occurs twice, the earlier entry wins.
int Symbol::frameOf(std::string_view label) const {
    for (const auto& [frame, known] : labels) {
        if (known == label) {
            return frame;
        }
    }
    throw ArtError(name + " has no frame labelled \"" + std::string(label) + '"');
}

int Symbol::frameNamed(std::string_view numberOrLabel) const {
    // A label made only of digits is taken as a number. Empty text counts as a number too and
    // gives 0, which is below the first frame.
    const bool isNumber = numberOrLabel.find_first_not_of("0123456789") == std::string_view::npos;
    return isNumber ? static_cast<int>(svg::number(numberOrLabel)) : frameOf(numberOrLabel);
}

} // namespace zorvane
