#pragma once
// Splitting one scenario line into words. Words are separated by blanks; double quotes keep
// blanks (and dots) inside a word and stay in its text, so `"tub hint".alpha` is one word that
// the selector reader takes apart. A `#` that starts a word begins a comment; inside a word
// (`tag:garbage#2`) it is part of the word.
#include <optional>
#include <string>
#include <vector>

namespace rt::automation {

struct Word {
    std::string text;  // as written, quotes included
    int column = 0;    // 1-based, for messages
};

struct WordsOrError {
    std::vector<Word> words;
    std::optional<std::string> error;
};

WordsOrError split_words(const std::string& line);

// Reads a quoted name that starts at text[pos] == '"'; `\"` and `\\` stand for the characters.
// On success sets pos past the closing quote.
std::optional<std::string> read_quoted(const std::string& text, size_t& pos);

// A whole word as a number, or nothing.
std::optional<double> parse_number(const std::string& text);

}  // namespace rt::automation
