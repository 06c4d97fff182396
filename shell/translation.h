#pragma once
// The game's words for grown-ups in the family's language. Code and scenes write the English
// message; `tr` gives the chosen language's text for it, or the English when the catalogue has
// none (so a missing entry shows a readable English line, never an empty box).
#include <map>
#include <string>

namespace game {

using Catalogue = std::map<std::string, std::string>;  // English message -> translation

// The catalogue in use; empty means English.
void use_catalogue(Catalogue catalogue, std::string language);
const std::string& current_language();
std::string tr(const std::string& message);

// Puts `value` where `{name}` stands in `text` (every place); the rest is kept as written.
std::string fill(std::string text, const std::string& name, const std::string& value);

}  // namespace game
