/*
 * Breaks a scenario line into words and decodes quoted strings and numbers. split_words leaves
 * quotes and backslashes in the words, so later readers can still tell "a,b" in quotes from a bare
 * word; read_quoted then removes them.
 */
#include "runtime/automation/tokens.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "runtime/compat/from_chars.h"

namespace rt::automation {

namespace {
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

WordsOrError split_words(const std::string& line) {
    WordsOrError out;
    size_t i = 0;
    while (i < line.size()) {
        if (is_blank(line[i])) {
            ++i;
            continue;
        }
        // Tested only where a word begins, so the '#' in tag:T#2 is kept.
        if (line[i] == '#') break;
        Word w;
        w.column = static_cast<int>(i) + 1;
        bool quoted = false;
        for (; i < line.size() && (quoted || !is_blank(line[i])); ++i) {
            // Copies the backslash and the next character together, so an escaped quote does not
            // close the quoted part.
            if (line[i] == '\\' && quoted && i + 1 < line.size()) {
                w.text += line[i];
                w.text += line[++i];
                continue;
            }
            if (line[i] == '"') quoted = !quoted;
            w.text += line[i];
        }
        if (quoted) {
            out.error = "unterminated quote at column " + std::to_string(w.column);
            return out;
        }
        out.words.push_back(std::move(w));
    }
    return out;
}

// `pos` moves past the closing quote on success and is unchanged on failure.
std::optional<std::string> read_quoted(const std::string& text, size_t& pos) {
    if (pos >= text.size() || text[pos] != '"') return std::nullopt;
    std::string out;
    for (size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            out += text[++i];
        } else if (text[i] == '"') {
            pos = i + 1;
            return out;
        } else {
            out += text[i];
        }
    }
    return std::nullopt;
}

std::optional<double> parse_number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    if (*first == '+') ++first;
    double v = 0;
    auto [end, ec] = compat::from_chars(first, text.data() + text.size(), v);
    // The whole text must be used up, so "2s" is refused, as are infinity and NaN.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace rt::automation
