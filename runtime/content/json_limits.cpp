/*
 * Walks the raw text once, before any parsing, and stops at the first limit broken. The scanner is
 * no JSON parser: it tells strings, comments, brackets and runs of number characters apart and
 * steps over the rest, so malformed text passes here and is left for the parser to report. Its
 * helpers share one position and, on success, leave it behind what they consumed. A failure
 * becomes a line and column through the same function that places syntax errors.
 */
#include "runtime/content/json_limits.h"

#include <cmath>
#include <cstdlib>

#include "runtime/script/brief.h"

namespace rt {

namespace {
bool starts_number(char c) {
    return c == '-' || (c >= '0' && c <= '9');
}
bool in_number(char c) {
    return starts_number(c) || c == '+' || c == '.' || c == 'e' || c == 'E';
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    JsonLimitBreak run() {
        if (text_.size() > JsonLimits::kMaxFileBytes)
            return fail(0, "the file is larger than " +
                               std::to_string(JsonLimits::kMaxFileBytes >> 20) + " MiB");
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '"') {
                if (!skip_string()) return broken_;
            } else if (c == '/' && next() == '/') {
                skip_to("\n");
            } else if (c == '/' && next() == '*') {
                at_ += 2;
                skip_to("*/");
            } else if (c == '[' || c == '{') {
                if (++depth_ > JsonLimits::kMaxNesting)
                    return fail(at_, "arrays and objects nest more than " +
                                         std::to_string(JsonLimits::kMaxNesting) + " deep");
                ++at_;
            } else if (c == ']' || c == '}') {
                --depth_;
                ++at_;
            } else if (starts_number(c)) {
                if (!number()) return broken_;
            } else {
                ++at_;
            }
        }
        return {};
    }

private:
    char next() const { return at_ + 1 < text_.size() ? text_[at_ + 1] : '\0'; }

    void skip_to(std::string_view end) {
        const std::size_t found = text_.find(end, at_);
        at_ = found == std::string_view::npos ? text_.size() : found + end.size();
    }

    // An escape is skipped as two bytes, so \" does not end the string. An unclosed string can
    // leave the position past the end of the text; the loops compare with <, so the scan simply
    // ends there.
    bool skip_string() {
        const std::size_t start = at_++;
        while (at_ < text_.size() && text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
        // The difference counts the opening quote and the raw bytes, escapes as written, so 65535
        // bytes between the quotes are the most that pass.
        if (at_ - start > JsonLimits::kMaxStringBytes) {
            fail(start, "a text longer than " + std::to_string(JsonLimits::kMaxStringBytes >> 10) +
                            " KiB");
            return false;
        }
        ++at_;
        return true;
    }

    // The parser refuses a number no double holds by throwing without a place: find it first.
    bool number() {
        const std::size_t start = at_;
        while (at_ < text_.size() && in_number(text_[at_])) ++at_;
        const std::string token(text_.substr(start, at_ - start));
        // strtod returns infinity for 1e999, which fails here. A malformed run such as 1-2 is
        // judged by its leading part and left to the parser.
        if (std::isfinite(std::strtod(token.c_str(), nullptr))) return true;
        fail(start, "the number " + brief_text(token, 24) + " is too large");
        return false;
    }

    JsonLimitBreak fail(std::size_t byte, std::string problem) {
        // `byte` counts from 0 here, while line_and_column counts from 1.
        broken_ = {line_and_column(text_, byte + 1), std::move(problem)};
        return broken_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int depth_ = 0;
    JsonLimitBreak broken_;
};
}  // namespace

JsonLimitBreak check_json_limits(std::string_view text) {
    return Scanner(text).run();
}

std::string line_and_column(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    // Only the bytes before the wanted one are walked: for byte 3 of "a\nb" the loop sees the a
    // and the newline and gives 2:1. Columns count bytes, not characters.
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace rt
