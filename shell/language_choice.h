#pragma once
// Which language the game speaks: the parents' corner's choice, else the device's (its preferred
// locales, given to the run as RunSettings::locales), else English. The catalogue is read from
// assets/locale/CODE.po; a catalogue that is missing or damaged is said once and the game
// speaks English, so a translator's slip never stops a child's game.
#include <string>

namespace rt {
class Engine;
}

namespace game {

// 0 for "as the device", else the language's place in languages() plus one.
int chosen_language_place(rt::Engine& engine);
// Stores the choice and speaks that language at once, on the screen showing too.
void choose_language_place(rt::Engine& engine, int place);

// Reads the catalogue for the language the settings and the device call for, at start-up.
void apply_language(rt::Engine& engine);

// The catalogue file of a language, in the assets folder.
std::string catalogue_path(const std::string& assets_dir, const std::string& code);

}  // namespace game
