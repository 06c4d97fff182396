#pragma once
// Reading the game's JSON files: comments allowed, errors as ContentError with line and column.
#include <string>

#include <nlohmann/json.hpp>

namespace rt {

// Throws ContentError naming the file (and line:column for a syntax error).
nlohmann::json read_json_file(const std::string& path);
// The same for text already in memory; `name` is the file named in errors.
nlohmann::json parse_json_text(const std::string& text, const std::string& name);

}  // namespace rt
