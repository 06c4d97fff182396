#pragma once
// "{name}" substitution in the strings of a scene file's JSON.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace rt {

using TemplateVars = std::map<std::string, nlohmann::json>;

// Replaces "{name}" in every string value (keys stay as written) with the variable's text. A
// string that is exactly "{name}" becomes the variable's value itself, so a number stays a
// number. Names without a variable are left as written.
void substitute_vars(nlohmann::json& j, const TemplateVars& vars);

// The text a variable stands for inside a longer string.
std::string var_text(const nlohmann::json& value);

}  // namespace rt
