// One parsed SVG file of the art, and the copying of its elements into drawings that stand alone.
#pragma once

#include "platform/geometry.hpp"

#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace zorvane {

class ArtFile {
public:
    // A group around the elements being copied, whose colours and clip path they inherit.
    struct Wrapper {
        pugi::xml_node group;
        Matrix toGroup; // from the coordinates of the copied elements
    };

    static const ArtFile& load(std::string_view name);
    // Lets the parsed file go once its symbol has been read, unless other files draw on its elements: those
    // are kept, because many files refer to the same few.
    static void release(std::string_view name);
    static std::filesystem::path pathOf(std::string_view name);
    static const std::string& sharedStyle();

    const std::string& name() const { return symbolName; }
    pugi::xml_node root() const { return document.document_element(); }
    // The symbol name of the file that a reference like "../actors/Bird.svg" means.
    std::string resolve(std::string_view relativePath) const;
    pugi::xml_node elementWithId(std::string_view id) const;
    // Another file draws on its elements, so it stays parsed.
    void markReferred() const { isReferred = true; }

    // The elements as SVG text, with everything that they refer to. With `isPlacedOutside` their own position
    // and opacity are left out, because a display object carries them.
    std::string extract(std::span<const pugi::xml_node> elements, std::span<const Wrapper> wrappers,
                        bool isPlacedOutside) const;

    explicit ArtFile(std::string name);

private:
    void index(pugi::xml_node element);

    std::string symbolName;
    pugi::xml_document document;
    std::map<std::string_view, pugi::xml_node> ids;
    std::string style;
    mutable bool isReferred = false;
};

std::string_view attribute(pugi::xml_node element, const char* name);
// From the element's `style` or else from the attribute of that name.
std::string_view styleValue(pugi::xml_node element, const char* name);
std::string_view hrefOf(pugi::xml_node element);
bool hasClass(pugi::xml_node element, std::string_view name);

} // namespace zorvane
