#pragma once
// "{name}" substitution in the strings of a scene file's JSON.
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace rt {

using TemplateVars = std::map<std::string, nlohmann::json>;

// Replaces "{name}" in every string value (keys stay as written) with the variable's text. A
// string that is exactly "{name}" becomes the variable's value itself, so a number stays a
// number. Names without a variable are left as written.
//
// `budget`, when given, is the number of text bytes the substitution may still write; it is
// lowered as texts are made, and a substitution that would go past it throws TextBudgetError,
// so variables that hold variables cannot grow a scene without end.
void substitute_vars(nlohmann::json& j, const TemplateVars& vars, std::size_t* budget = nullptr);

struct TextBudgetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The text a variable stands for inside a longer string.
std::string var_text(const nlohmann::json& value);

}  // namespace rt
