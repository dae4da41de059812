/*
 * Turns song files into couplets and a couplet into a spelling puzzle. Loading walks the numbered
 * parts and keeps those with a word that can be asked, while drawing tries songs at random until
 * one loads. A puzzle cuts its part into three strings, so that the markup can join them again
 * around a partly blanked word. One test of a word's length serves both loading and picking, which
 * is why picking from a loaded part can end.
 */
#include "challenges/lyrics.hpp"

#include "platform/device.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "runtime/text_field.hpp"
#include "state/song_titles.hpp"
#include "toolkit/chance.hpp"

#include <nlohmann/json.hpp>

namespace zorvane {

namespace {

constexpr std::string_view SEPARATORS = " \n";
constexpr int SHORTEST_WORD = 3; // letters
constexpr int LONGEST_WORD = 9;

bool isLetter(char character) {
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

// The result is empty when two separators meet or when one ends the part, and it runs to the end
// of the part when no other separator follows.
std::string_view spanAfter(std::string_view part, std::size_t separator) {
    const std::string_view rest = part.substr(separator + 1);
    return rest.substr(0, rest.find_first_of(SEPARATORS));
}

bool canBeAsked(std::string_view span) {
    // Punctuation stays in the span but does not count: "don't," has four letters.
    const auto letters = std::ranges::count_if(span, isLetter);
    return letters >= SHORTEST_WORD && letters <= LONGEST_WORD;
}

std::size_t randomSeparator(std::string_view part) {
    // The search starts at a random character and falls back to the first separator when none
    // follows. The part must not be empty, and the separator behind a long word is the likelier
    // find.
    const std::size_t found = part.find_first_of(SEPARATORS, Chance::below(static_cast<int>(part.size())));
    return found != part.npos ? found : part.find_first_of(SEPARATORS);
}

std::nullopt_t passOver(const std::filesystem::path& file, const std::string& reason) {
    Log::warn("The lyrics file \"" + file.string() + "\" " + reason + '.');
    return std::nullopt;
}

} // namespace

// ---- Puzzles

bool WordPuzzle::canBeMadeOf(std::string_view part) {
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (SEPARATORS.find(part[i]) != SEPARATORS.npos && canBeAsked(spanAfter(part, i))) {
            return true;
        }
    }
    return false;
}

WordPuzzle::WordPuzzle(std::string_view part) {
    std::size_t separator = 0;
    do {
        separator = randomSeparator(part);
        span = spanAfter(part, separator);
    } while (!canBeAsked(span));
    // The separator stays with the text before, whose size is therefore where the span starts.
    // With the separator at 2, "la sweet, day" becomes "la ", "sweet," and " day".
    before = part.substr(0, separator + 1);
    after = part.substr(before.size() + span.size());
    for (const char character : span) {
        if (isLetter(character)) {
            currentWord += character >= 'a' ? static_cast<char>(character - 'a' + 'A') : character;
        }
    }
}

std::string WordPuzzle::markup() const {
    std::string blanked = span;
    int letters = 0;
    for (char& character : blanked) {
        // Only letters advance the count, so punctuation stays visible: with two letters found,
        // "don't" shows as "do_'_".
        if (isLetter(character) && ++letters > currentLetterPointer) {
            character = '_';
        }
    }
    // The pieces are escaped one by one, so that the font tags remain the only markup.
    return TextField::escape(before) + "<font color=\"#660000\">" + TextField::escape(blanked) + "</font>" +
           TextField::escape(after);
}

// ---- Files

std::filesystem::path Lyrics::folder() {
    return Device::current().assetsDirectory() / "Lyrics";
}

std::optional<Lyrics> Lyrics::load(const std::filesystem::path& file) {
    const std::optional<std::string> text = Files::read(file);
    if (!text) {
        return passOver(file, "is missing or cannot be read");
    }
    // With exceptions turned off, malformed text yields a discarded value, which fails the object
    // test below.
    const auto song = nlohmann::json::parse(*text, nullptr, false);
    if (!song.is_object()) {
        return passOver(file, "is not a JSON object");
    }
    Lyrics lyrics{file.stem().string(), {}};
    for (int number = 1;; ++number) {
        const auto part = song.find('p' + std::to_string(number));
        if (part == song.end() || *part == "") {
            break;
        }
        if (!part->is_string()) {
            return passOver(file, "has a part that is not text");
        }
        if (const auto& words = part->get_ref<const std::string&>(); WordPuzzle::canBeMadeOf(words)) {
            lyrics.parts.push_back(words);
        }
    }
    if (lyrics.parts.empty()) {
        return passOver(file, "has no word to spell");
    }
    return lyrics;
}

std::optional<Lyrics> Lyrics::draw() {
    std::vector<std::filesystem::path> files = Files::list(folder());
    // A song whose file is gone stays in the draw, so that the loss gets reported.
    for (const std::string_view title : SONG_TITLES) {
        const std::filesystem::path file = folder() / (std::string(title) + ".json");
        if (std::ranges::find(files, file) == files.end()) {
            files.push_back(file);
        }
    }
    while (!files.empty()) {
        const auto drawn = std::next(files.begin(), Chance::below(static_cast<int>(files.size())));
        if (std::optional<Lyrics> lyrics = load(*drawn)) {
            return lyrics;
        }
        // A song that failed is not drawn again, so the loop ends even when none is usable.
        files.erase(drawn);
    }
    return std::nullopt;
}

} // namespace zorvane
