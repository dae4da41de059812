// Reads the text of a store's copy as JSON and keeps every value that reads soundly, however the rest of the
// text is damaged, so that damage costs only the values that it touches.
//
// - A value that cannot be read (a text holding a byte that is no UTF-8, a control character or half of a
//   character; a number or a word that is none) is lost alone, and the reading goes on with the next value of
//   its list or object. In a list, null keeps its place, so that the values after it keep theirs.
// - Where the brackets themselves are broken, the rest of that member of the outermost object is lost, and
// the
//   reading picks up at the next line that begins with a quote: the store writes one member a line.
// - Of a text cut short, every value that ends before the cut is kept. A number at the very end may have been
//   cut short itself, and is lost.
// - A number beyond the range of a double reads as the nearest one in range, and one too small for it as 0.
// - A comma before a closing bracket and a byte order mark at the start cost nothing.
// - A text nested deeper than any store reads as nothing.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::SaveReader {

using Json = nlohmann::json;

// Far deeper than a saved game nests, which is five, and shallow enough for the code that walks a document
// by recursion, in either build.
inline constexpr int DEEPEST = 200;

// Where a value was lost, and why.
struct Fault {
    std::size_t at = 0; // in bytes from the start
    std::string what;   // such as "a byte that is no UTF-8"
    // Of the outermost object, the member whose value it was in; empty when the member's name was lost too,
    // or the text holds no object.
    std::string member;

    bool isCut() const;
    bool operator==(const Fault&) const = default;
};

struct Reading {
    // Every value that read soundly, in the lists and objects around it; none when nothing did.
    std::optional<Json> document;
    // Well-formed as it is, with no comma out of place.
    bool isStrict = true;
    // The first fault within each member of the outermost object and those between its members, in order,
    // as far as a few dozen; empty when every value read.
    std::vector<Fault> faults;

    bool isWhole() const { return document && faults.empty(); }
};

Reading read(std::string_view text);

} // namespace zorvane::SaveReader
