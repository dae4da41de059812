/*
 * Parses the art's SVG files, keeps them by name and cuts pieces out of them that can be drawn
 * alone. An ArtFile indexes its ids and gathers its style rules once, when it is loaded. extract()
 * then writes the chosen elements through an Extraction, which renames whatever they refer to,
 * loads other files where a reference leads there, and appends the targets as definitions. Files
 * that were referred to stay loaded, and art that cannot be read or resolved ends in an ArtError.
 */
#include "runtime/art_file.hpp"

#include "platform/device.hpp"
#include "runtime/art_error.hpp"
#include "runtime/svg_values.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace zorvane {

namespace {

constexpr double SHADE_OPACITY = 0.16; // of the classes in style.css
constexpr double SHINE_OPACITY = 0.45;

bool isAnyOf(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::ranges::find(words, word) != words.end();
}

// Quotes are escaped because attribute values are written between double quotes.
void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

std::string transformAttribute(const Matrix& m) {
    std::ostringstream text;
    text << " transform=\"matrix(" << m.a << ' ' << m.b << ' ' << m.c << ' ' << m.d << ' ' << m.tx << ' '
         << m.ty << ")\"";
    return text.str();
}

// librsvg paints a translucent element on a scratch surface as large as the whole picture. A shape with only
// a fill or only a stroke looks the same in translucent paint, which costs nothing; this is its opacity.
std::optional<double> opacityAsPaint(pugi::xml_node element) {
    // Other elements, such as groups, may hold overlapping parts that would show through one
    // another if each were translucent.
    if (!isAnyOf(element.name(), {"path", "rect", "circle", "ellipse", "polygon"})) {
        return std::nullopt;
    }
    const double ofClass = hasClass(element, "shade")   ? SHADE_OPACITY
                           : hasClass(element, "shine") ? SHINE_OPACITY
                                                        : 1;
    // In CSS a class beats an opacity attribute but loses to the element's own style. A "shade"
    // with opacity="0.5" is drawn at 0.16, and one with style="opacity:0.5" at 0.5.
    const bool classWins =
        ofClass != 1 && attribute(element, "style").find("opacity") == std::string_view::npos;
    const double opacity = classWins ? ofClass : svg::number(styleValue(element, "opacity"), ofClass);
    if (opacity == 1) {
        return std::nullopt;
    }
    const bool isFilled = styleValue(element, "fill") != "none" && !hasClass(element, "line");
    // Goes up through the parents because stroke and paint opacity are inherited. A class not
    // known here counts as a stroke, to be on the careful side. Fill and stroke together rule the
    // shortcut out, as they overlap, and so does a paint opacity already given, which would be
    // overwritten.
    for (pugi::xml_node each = element; each; each = each.parent()) {
        const bool strokes = !styleValue(each, "stroke").empty() ||
                             !isAnyOf(attribute(each, "class"), {"", "shade", "shine", "line"});
        if ((strokes && isFilled) || !styleValue(each, "fill-opacity").empty() ||
            !styleValue(each, "stroke-opacity").empty()) {
            return std::nullopt;
        }
    }
    return opacity;
}

// Writes elements out, and gathers whatever they refer to under new ids that cannot collide across files.
class Extraction {
public:
    // A Drawing keeps its attributes. PlacedOutside loses its transform, opacity and position,
    // which the caller applies. A Wrapper loses them too and becomes a plain group that passes on
    // the rest, such as an inherited fill.
    enum class Role { Drawing, PlacedOutside, Wrapper };

    void openTag(const ArtFile& file, pugi::xml_node element, Role role, std::string_view id = {});
    void write(const ArtFile& file, pugi::xml_node element, Role role, std::string_view id = {});
    void writeReferenced();

    std::string out;

private:
    std::string refer(const ArtFile& from, std::string_view reference);
    void appendValue(const ArtFile& file, std::string_view value);

    // An entry's position is its new id, so entries may be added at the end but not moved or
    // removed.
    std::vector<std::pair<const ArtFile*, pugi::xml_node>> referenced;
};

// Turns a reference into the new id of its target. The first target becomes "#r0", and asking for
// it again gives "#r0" once more, because file and element are compared together; equal ids in two
// files stay apart.
std::string Extraction::refer(const ArtFile& from, std::string_view reference) {
    const std::size_t hash = reference.find('#');
    if (hash == std::string_view::npos) {
        throw ArtError("the symbol \"" + std::string(reference) + "\" is placed inside a still drawing");
    }
    const ArtFile& file = hash == 0 ? from : ArtFile::load(from.resolve(reference.substr(0, hash)));
    if (&file != &from) {
        // Keeps release() from deleting the file, whose elements are held here by pointer.
        file.markReferred();
    }
    const std::pair entry{&file, file.elementWithId(reference.substr(hash + 1))};
    const auto index = std::ranges::find(referenced, entry) - referenced.begin();
    if (index == std::ssize(referenced)) {
        referenced.push_back(entry);
    }
    return "#r" + std::to_string(index);
}

// Rewrites the references inside a value and copies what is around them: "url(#sky)" becomes
// "url(#r0)" if the target is the first one. The closing bracket stays in `value` and goes out
// with the next piece.
void Extraction::appendValue(const ArtFile& file, std::string_view value) {
    constexpr std::string_view OPENING = "url(";
    for (std::size_t start; (start = value.find(OPENING)) != std::string_view::npos;) {
        appendEscaped(out, value.substr(0, start + OPENING.size()));
        value.remove_prefix(start + OPENING.size());
        const std::string_view reference = value.substr(0, value.find(')'));
        out += refer(file, reference);
        value.remove_prefix(reference.size());
    }
    appendEscaped(out, value);
}

void Extraction::openTag(const ArtFile& file, pugi::xml_node element, Role role, std::string_view id) {
    const std::string_view tag = role == Role::Wrapper ? "g" : element.name();
    const std::optional<double> opacity = role == Role::Drawing ? opacityAsPaint(element) : std::nullopt;
    out.append("<").append(tag);
    if (!id.empty()) {
        out.append(" id=\"").append(id).append("\"");
    }
    for (const pugi::xml_attribute each : element.attributes()) {
        const std::string_view name = each.name();
        const bool isPlacement =
            isAnyOf(name, {"transform", "opacity"}) || (tag == "use" && isAnyOf(name, {"x", "y"}));
        if (name == "href" || name == "xlink:href") {
            // Old ids are dropped, so a link has to follow its target to the new one.
            out += " href=\"" + refer(file, each.value()) + '"';
        } else if (name != "id" && !name.starts_with("data-") && !name.starts_with("xmlns") &&
                   name.find(':') == std::string_view::npos && !(isPlacement && role != Role::Drawing) &&
                   !(opacity && name == "style") && !(role == Role::Wrapper && name == "viewBox")) {
            out.append(" ").append(name).append("=\"");
            appendValue(file, each.value());
            out += '"';
        }
    }
    if (opacity) {
        const std::string amount = std::to_string(*opacity);
        out += " style=\"";
        appendValue(file, attribute(element, "style"));
        // Comes after the element's own declarations, so it overrides them as well as the class
        // and the attribute. The opacity itself becomes 1; otherwise it would apply twice.
        out += ";opacity:1;fill-opacity:" + amount + ";stroke-opacity:" + amount + '"';
    }
    out += '>';
}

// Not for wrappers: the closing tag takes the element's own name, while openTag() opens a wrapper
// as a group. The role holds for the outermost element alone, since its children keep their places
// within it.
void Extraction::write(const ArtFile& file, pugi::xml_node element, Role role, std::string_view id) {
    openTag(file, element, role, id);
    for (const pugi::xml_node each : element.children()) {
        if (each.type() == pugi::node_element) {
            write(file, each, Role::Drawing);
        } else {
            // Text, for instance. Comments do not get here, as pugixml skips them by default when
            // parsing.
            appendEscaped(out, each.value());
        }
    }
    out.append("</").append(element.name()).append(">");
}

// Has to run last, when the drawing has listed its targets. A target may refer to others, which
// join the end of the list and get their turn; one that is already listed is not added again, so a
// circle of references ends too.
void Extraction::writeReferenced() {
    out += "<defs>";
    for (std::size_t i = 0; i < referenced.size(); ++i) { // the list grows on the way
        // A copy, because write() may add to the list and move its entries in memory.
        const auto [file, element] = referenced[i];
        write(*file, element, Role::Drawing, 'r' + std::to_string(i));
    }
    out += "</defs>";
}

} // namespace

std::string_view attribute(pugi::xml_node element, const char* name) {
    return element.attribute(name).value();
}

// The style attribute goes before the plain one, as in CSS. A declaration counts if it splits into
// exactly a name and one word; the result is empty if neither place has the value.
std::string_view styleValue(pugi::xml_node element, const char* name) {
    for (const std::string_view declaration : svg::split(attribute(element, "style"), ";")) {
        if (const auto words = svg::split(declaration, ": "); words.size() == 2 && words[0] == name) {
            return words[1];
        }
    }
    return attribute(element, name);
}

std::string_view hrefOf(pugi::xml_node element) {
    return attribute(element, element.attribute("href") ? "href" : "xlink:href");
}

bool hasClass(pugi::xml_node element, std::string_view name) {
    const auto classes = svg::split(attribute(element, "class"), " ");
    return std::ranges::find(classes, name) != classes.end();
}

std::filesystem::path ArtFile::pathOf(std::string_view name) {
    return Device::current().assetsDirectory() / "art" / (std::string(name) + ".svg");
}

namespace {

std::map<std::string, ArtFile, std::less<>>& parsedFiles() {
    // A map leaves its entries where they are when others are added, so references from load()
    // hold until release() erases that file.
    static std::map<std::string, ArtFile, std::less<>> files;
    return files;
}

} // namespace

const ArtFile& ArtFile::load(std::string_view name) {
    auto& files = parsedFiles();
    const auto found = files.find(name);
    // If parsing throws, nothing is stored, and the next call tries again.
    return found != files.end() ? found->second : files.emplace(name, std::string(name)).first->second;
}

void ArtFile::release(std::string_view name) {
    auto& files = parsedFiles();
    // A file that another one referred to stays, and an unknown name is ignored.
    if (const auto found = files.find(name); found != files.end() && !found->second.isReferred) {
        files.erase(found);
    }
}

const std::string& ArtFile::sharedStyle() {
    static const std::string css = [] {
        std::ifstream file(Device::current().assetsDirectory() / "art" / "style.css");
        if (!file) {
            throw ArtError("cannot read the art's style.css");
        }
        const std::string all(std::istreambuf_iterator<char>(file), {});
        // Keeps the text before the marker, or all of it if the marker is absent.
        return all.substr(0, all.find("/* In an editor"));
    }();
    return css;
}

ArtFile::ArtFile(std::string name) : symbolName(std::move(name)) {
    const pugi::xml_parse_result result = document.load_file(pathOf(symbolName).c_str());
    if (!result) {
        throw ArtError("cannot read the art file " + symbolName + ".svg: " + result.description() +
                       " at byte " + std::to_string(result.offset));
    }
    if (std::string_view(root().name()) != "svg") {
        throw ArtError("the art file " + symbolName + ".svg holds no SVG");
    }
    index(root());
}

// Walks the whole tree once. Ids must be unique within a file, or a reference could mean either
// element.
void ArtFile::index(pugi::xml_node element) {
    if (const std::string_view id = attribute(element, "id");
        !id.empty() && !ids.emplace(id, element).second) {
        throw ArtError("the art file " + symbolName + ".svg has the id \"" + std::string(id) + "\" twice");
    }
    if (std::string_view(element.name()) == "style") {
        std::string_view rules = element.text().get();
        if (const std::size_t import = rules.find("@import"); import != std::string_view::npos) {
            // Drops everything up to the semicolon that ends the import. Without a semicolon the
            // minimum picks the last character, and nothing is left.
            rules.remove_prefix(std::min(rules.find(';', import), rules.size() - 1) + 1);
        }
        appendEscaped(style, rules);
    }
    for (const pugi::xml_node each : element.children()) {
        index(each);
    }
}

// Gives a name in the form that load() takes: from "ui/panel", the path "../icons/coin.svg" leads
// to "icons/coin".
std::string ArtFile::resolve(std::string_view relativePath) const {
    const auto path = std::filesystem::path(symbolName).parent_path() / relativePath;
    return path.lexically_normal().replace_extension().string();
}

pugi::xml_node ArtFile::elementWithId(std::string_view id) const {
    const auto found = ids.find(id);
    if (found == ids.end()) {
        throw ArtError(symbolName + ".svg has no id \"" + std::string(id) + '"');
    }
    return found->second;
}

// Writes the style first, then opens the wrappers from the first to the last, puts the elements
// inside and closes the groups. The definitions come at the end, because writing the rest is what
// finds them.
std::string ArtFile::extract(std::span<const pugi::xml_node> elements, std::span<const Wrapper> wrappers,
                             bool isPlacedOutside) const {
    Extraction extraction;
    std::string closing;
    if (!style.empty()) {
        extraction.out = "<style>" + style + "</style>";
    }
    for (const auto& [group, toGroup] : wrappers) {
        // A clip path is drawn in its group's coordinates, so step out into those and back in.
        const bool needsOwnSpace = group.attribute("clip-path") && toGroup != Matrix{};
        if (needsOwnSpace) {
            // If the group lies 10 to the right, this moves 10 to the left, and the group inside
            // the clipped one moves back. The contents stay put while the clip path finds its own
            // coordinates.
            extraction.out += "<g" + transformAttribute(toGroup.inverted()) + '>';
        }
        extraction.openTag(*this, group, Extraction::Role::Wrapper);
        if (needsOwnSpace) {
            extraction.out += "<g" + transformAttribute(toGroup) + '>';
            // These close the two added groups; the wrapper's own is added below.
            closing += "</g></g>";
        } else if (extraction.out.ends_with("<g>")) {
            // Three characters, the length of the bare tag just written.
            extraction.out.resize(extraction.out.size() - 3); // it hands nothing down
            continue;
        }
        closing += "</g>";
    }
    for (const pugi::xml_node element : elements) {
        extraction.write(*this, element,
                         isPlacedOutside ? Extraction::Role::PlacedOutside : Extraction::Role::Drawing);
    }
    extraction.out += closing;
    extraction.writeReferenced();
    return extraction.out;
}

} // namespace zorvane
