#pragma once
// Reading the game's JSON files: comments allowed, errors as ContentError with line and column.
// Every file keeps the limits of runtime/content/json_limits.h.
#include <string>

#include <nlohmann/json.hpp>

namespace rt {

// The start of the problem of a file that is there in name only (missing, or not ours to read).
inline constexpr const char* kCannotOpenFile = "cannot open the file";

// Throws ContentError naming the file (and line:column for a syntax error).
nlohmann::json read_json_file(const std::string& path);
// The same for text already in memory; `name` is the file named in errors.
nlohmann::json parse_json_text(const std::string& text, const std::string& name);

}  // namespace rt
