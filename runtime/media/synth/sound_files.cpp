/*
 * Finds recipes by plain name and turns them into sounds, as float samples with render_sound or as
 * WAV bytes with load_sound_wav. Both check the name before it becomes part of a path, and report
 * a broken recipe in the result's error. load_sound_wav can also use a cache, keyed by the
 * recipe's text and the versions, and can be cancelled part way.
 */
#include "runtime/media/synth/sound_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/media/synth/recipe_parser.h"
#include "runtime/media/synth/renderer.h"
#include "runtime/media/synth/wav.h"

namespace rt::synth {

bool is_sound_name(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

std::vector<std::string> list_sounds(const std::string& sounds_dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // Given ec, a folder that cannot be opened yields an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(sounds_dir, ec)) {
        const auto& path = entry.path();
        if (path.extension() == ".json" && is_sound_name(path.stem().string()))
            names.push_back(path.stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

SoundResult render_sound(const std::string& sounds_dir, const std::string& name) {
    if (!is_sound_name(name)) return {std::nullopt, "\"" + name + "\" is not a sound name"};
    RecipeResult recipe = load_recipe(sounds_dir + "/" + name + ".json");
    if (!recipe.recipe) return {std::nullopt, recipe.error};
    return {render(*recipe.recipe), ""};
}

std::uint64_t sound_key(std::string_view recipe_text) {
    const std::string version =
        std::string("tidyup ") + TIDY_VERSION + " synth " + std::to_string(kRenderVersion) + "\n";
    return FileCache::hash(recipe_text, FileCache::hash(version));
}

WavResult load_sound_wav(const std::string& sounds_dir, const std::string& name,
                         const FileCache* cache, const std::atomic<bool>* cancel) {
    if (!is_sound_name(name)) return {std::nullopt, "\"" + name + "\" is not a sound name"};
    const std::string path = sounds_dir + "/" + name + ".json";
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, path + ": cannot read the recipe"};
    std::ostringstream read;
    read << in.rdbuf();
    // One read serves both the key and the parser, so what is cached belongs to the text that was
    // hashed, even if the file changes meanwhile.
    const std::string text = read.str();
    const std::uint64_t key = sound_key(text);
    if (cache)
        if (auto bytes = cache->read(name, key)) return {std::move(bytes), "", true};
    RecipeResult recipe = parse_recipe(text, path);
    if (!recipe.recipe) return {std::nullopt, recipe.error};
    Sound sound = render(*recipe.recipe, cancel);
    // A cancelled render is not the sound, so it must not reach the cache, where a later run would
    // take it as good.
    if (cancel && cancel->load()) return {};
    std::vector<std::uint8_t> wav = encode_wav(sound);
    // The result is ignored: a failed write only costs another render next time.
    if (cache) cache->write(name, key, wav);
    return {std::move(wav), ""};
}

}  // namespace rt::synth
