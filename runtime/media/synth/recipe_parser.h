#pragma once
// Reading a recipe file. A broken recipe never throws: the result carries one message naming the
// file and the place in it ("assets/sounds/cue03.json: /notes/2/pitch: ..."), and the game plays
// silence for that sound.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/media/synth/recipe.h"

namespace rt::synth {

struct RecipeResult {
    std::optional<Recipe> recipe;
    std::string error;  // set when there is no recipe
};

// `file` names the text in messages.
RecipeResult parse_recipe(std::string_view text, const std::string& file);
RecipeResult load_recipe(const std::string& path);

}  // namespace rt::synth
