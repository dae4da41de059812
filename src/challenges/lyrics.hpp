// The words of a song, as read from "Lyrics/<title>.json", and the puzzles that are made of them.
//
// A file is one JSON object whose members "p1", "p2" and so on each hold a couplet. The first that is missing
// or empty ends the song.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zorvane {

// A part of a song with one word to be spelled. Only A to Z count as letters, in either case, and only spaces
// and line breaks separate words.
class WordPuzzle {
public:
    // Whether a word of 3 to 9 letters follows the part's first word, which is never asked.
    static bool canBeMadeOf(std::string_view part);
    // Picks such a word by chance; there has to be one.
    explicit WordPuzzle(std::string_view part);

    const std::string& word() const { return currentWord; } // its letters, in capitals
    bool isSolved() const { return currentLetterPointer == std::ssize(currentWord); }
    char nextLetter() const { return currentWord.at(currentLetterPointer); }
    void revealLetter() { ++currentLetterPointer; }
    // The part, with the word coloured and a "_" for each letter still to find.
    std::string markup() const;

private:
    std::string before;
    std::string span; // the word with its punctuation
    std::string after;
    std::string currentWord;
    int currentLetterPointer = 0;
};

struct Lyrics {
    static std::filesystem::path folder();
    // Nothing, and a warning that names the file, when it is missing, malformed or has no usable part.
    static std::optional<Lyrics> load(const std::filesystem::path& file);
    // Any usable song of the folder, by chance.
    static std::optional<Lyrics> draw();

    std::string title;
    std::vector<std::string> parts; // those that a puzzle can be made of; at least one
};

} // namespace zorvane
