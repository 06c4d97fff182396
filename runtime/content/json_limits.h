#pragma once
// What any JSON file the game reads may hold. Checked on the text before it is parsed, so a
// hostile file is refused with its line and column before it can cost stack or memory.
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

struct JsonLimits {
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
    // Arrays and objects inside each other; every walk of a value may recurse this deep.
    static constexpr int kMaxNesting = 64;
    static constexpr std::size_t kMaxStringBytes = 64u << 10;
};

// The first text that breaks a limit, as "LINE:COLUMN" and what is wrong; an empty `problem`
// when the text keeps every limit. A number that no double holds (1e999) breaks one too.
struct JsonLimitBreak {
    std::string place;
    std::string problem;
    bool ok() const { return problem.empty(); }
};
JsonLimitBreak check_json_limits(std::string_view text);

// "LINE:COLUMN" of a byte offset (1-based) in `text`.
std::string line_and_column(std::string_view text, std::size_t byte);

}  // namespace rt
