#pragma once
// What an authored field value may be, beyond its type. Every number of every field is finite
// and within ±kMaxFieldNumber; a class narrows its own fields further with ClassBuilder's
// within(), one_of(), asset_path() and max_length(). A value outside throws FieldError, which
// the loader turns into an error naming the file, the object and the field.
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rt {

inline constexpr double kMaxFieldNumber = 1e6;
// Texts drawn on screen: longer ones cannot be laid out in a frame's time.
inline constexpr std::size_t kMaxTextBytes = 4096;

// Every number in `j` (arrays walked) lies within lo..hi.
void check_numbers_within(const nlohmann::json& j, double lo, double hi);
void check_one_of(const nlohmann::json& j, const std::vector<std::string>& words);
// A file under the assets folder: relative, without "..", or empty for none.
void check_asset_path(const nlohmann::json& j);
void check_max_length(const nlohmann::json& j, std::size_t max_bytes);

// The same rule for a path set while the game runs; empty when it is fine, else why not.
std::string asset_path_problem(const std::string& path);

}  // namespace rt
