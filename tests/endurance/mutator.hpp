// Damages files and replies at random.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <random>
#include <string>

namespace zorvane {

class Mutator {
public:
    explicit Mutator(std::mt19937_64& chance) : chance(chance) {}

    // Cuts it short, or spoils a few bytes, or, if it is JSON, changes one value.
    std::string damaged(std::string bytes);
    // Changes one value at any depth, mostly to an awkward one of the same type. JSON within a text counts.
    void mutate(nlohmann::json& value);
    // Changes a saved game so that it still reads as one, written a value a line as the game writes it: one
    // value, or a letter of one key.
    std::string silently(const std::string& save);
    // Flips each bit with that chance, as a failing disk does.
    std::string flipped(std::string bytes, double ratio);

private:
    void mutateText(nlohmann::json& text);
    std::size_t below(std::size_t limit) { return chance() % limit; }

    std::mt19937_64& chance;
};

} // namespace zorvane
