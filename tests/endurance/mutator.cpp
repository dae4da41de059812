/*
 * Spoils saved files and JSON replies at random, drawing from the generator that the caller lends,
 * so the same seed and the same calls bring the same damage. Whole texts are cut, flipped bit by
 * bit or parsed; a parsed one is walked down at random until one value is changed. A string that
 * holds JSON itself is opened, changed the same way and packed up again.
 */
#include "endurance/mutator.hpp"

#include <nlohmann/json.hpp>

namespace zorvane {

namespace {

using Json = nlohmann::json;

const Json NUMBERS = Json::parse("[0, 1, 2, 3, -1, 7, 13, 32, 99, 1000, -1000, 0.5, 2147483647, -2147483647,"
                                 " 4294967296, 8e12, -8e12, 9e15, 1e300]");
const Json ANYTHING = Json::parse(R"([null, true, 5, "text", [], {}, [1, 2, 3], [0, "", ""], [[]]])");
const std::string TEXTS[]{"",
                          " ",
                          "<b>&",
                          "../../x",
                          "%s%n",
                          "\n\t",
                          std::string(1, '\0'),
                          "99999999999999 coins",
                          "Hats",
                          "ñ☃😀",
                          std::string(3000, 'W')};

} // namespace

std::string Mutator::damaged(std::string bytes) {
    const std::size_t way = below(4);
    // Ways 2 and 3 need JSON; other bytes fall through to the flips below.
    if (Json document = Json::parse(bytes, nullptr, false); way >= 2 && !document.is_discarded()) {
        mutate(document);
        return document.dump();
    }
    if (way == 0) {
        return bytes.substr(0, below(8) == 0 ? 0 : below(bytes.size()));
    }
    // Starting at 0 to 3 gives four flips down to one.
    for (std::size_t spoilt = below(4); spoilt < 4; ++spoilt) {
        bytes[below(bytes.size())] ^= static_cast<char>(1 << below(8));
    }
    return bytes;
}

std::string Mutator::silently(const std::string& save) {
    Json document = Json::parse(save);
    const auto member = std::next(document.begin(), static_cast<std::ptrdiff_t>(below(document.size())));
    if (below(4) == 0) {
        std::string key = member.key();
        key[below(key.size())] ^= static_cast<char>(1 << below(5)); // a letter to another, or to a sign
        // Key and value are copied out before erase, which invalidates the iterator.
        Json value = *member;
        document.erase(member);
        document[key] = std::move(value);
    } else {
        mutate(*member);
    }
    const auto encode = [](const Json& json) {
        // A flipped bit can break a UTF-8 sequence in the key; with the default handler dump would
        // throw.
        return json.dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    std::string bytes = "{";
    for (const auto& [key, value] : document.items()) {
        bytes.append(bytes.size() > 1 ? ",\n" : "\n").append(encode(key)).append(": ").append(encode(value));
    }
    return bytes + "\n}\n";
}

std::string Mutator::flipped(std::string bytes, double ratio) {
    std::geometric_distribution<std::size_t> gap(ratio);
    // Leaps from one flipped bit to the next instead of drawing for each: at a ratio of 0.001
    // about 999 bits lie between. The 1 moves off the bit just flipped.
    for (std::size_t bit = gap(chance); bit < bytes.size() * 8; bit += 1 + gap(chance)) {
        bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << bit % 8));
    }
    return bytes;
}

void Mutator::mutate(Json& value) {
    if (value.is_structured() && !value.empty()) {
        const auto member = std::next(value.begin(), static_cast<std::ptrdiff_t>(below(value.size())));
        if (const std::size_t way = below(20); way == 0) {
            value.erase(member);
        } else if (way == 1 && value.is_array()) {
            // Copied first, as growth may move the array that member points into.
            value.push_back(Json(*member));
        } else {
            mutate(*member);
        }
    } else if (below(8) == 0 || value.is_structured()) {
        // An empty array or object has nothing to descend into, so it is replaced outright.
        value = ANYTHING[below(ANYTHING.size())];
    } else if (value.is_boolean()) {
        value = !value.get<bool>();
    } else if (value.is_string()) {
        mutateText(value);
    } else {
        value = NUMBERS[below(NUMBERS.size())];
    }
}

void Mutator::mutateText(Json& text) {
    if (Json inner = Json::parse(text.get<std::string>(), nullptr, false); inner.is_structured()) {
        mutate(inner);
        text = inner.dump();
    } else {
        text = TEXTS[below(std::size(TEXTS))];
    }
}

} // namespace zorvane
