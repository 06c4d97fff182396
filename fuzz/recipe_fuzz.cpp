// Sound recipes on any bytes: a recipe within its limits, or an error naming the file.
#include <cstdint>
#include <string>

#include "runtime/media/synth/recipe_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const rt::synth::RecipeResult r = rt::synth::parse_recipe(text, "fuzz.json");
    if (!r.recipe && r.error.rfind("fuzz.json", 0) != 0) __builtin_trap();
    if (r.error.size() > 2000) __builtin_trap();
    return 0;
}
