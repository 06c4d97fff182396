/*
 * Finds recipes by plain name and turns them into samples, or into WAV bytes by way of an optional
 * cache. load_sound_wav checks the name, reads the text, derives the key, parses, tries the cache,
 * and only on a miss renders, encodes and stores. Failures travel as error strings in the result.
 */
#include "runtime/media/synth/sound_files.h"

#include <algorithm>
#include <filesystem>

#include "runtime/content/file_text.h"
#include "runtime/content/json_limits.h"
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
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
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
    // The version line's hash is fed into the text's hash, so the key rests on the build version,
    // kRenderVersion and the recipe together.
    return FileCache::hash(recipe_text, FileCache::hash(version));
}

namespace {

// A WAV file as encode_wav makes it of the recipe's render can be no longer than this.
std::size_t wav_bytes_at_most(const Recipe& recipe) {
    constexpr std::size_t kWavHeader = 44;
    // Two channels of two bytes a frame: 44100 frames at most give 44 + 44100 * 2 * 2 = 176444
    // bytes.
    return kWavHeader + most_frames(recipe) * 2 * sizeof(std::int16_t);
}

// What the mixer plays as it is: anything else read from the cache (another rate, more
// channels, 8-bit samples) is rendered again rather than played as silence.
bool mixer_takes(const std::vector<std::uint8_t>& wav) {
    std::string error;
    const std::optional<Pcm16> pcm = decode_wav(wav, error);
    return pcm && pcm->rate == kSampleRate;
}

}  // namespace

WavResult load_sound_wav(const std::string& sounds_dir, const std::string& name,
                         const FileCache* cache, const std::atomic<bool>* cancel) {
    if (!is_sound_name(name)) return {std::nullopt, "\"" + name + "\" is not a sound name"};
    const std::string path = sounds_dir + "/" + name + ".json";
    const FileText file = read_file_text(path, JsonLimits::kMaxFileBytes);
    if (!file.text) return {std::nullopt, path + ": cannot read the recipe (" + file.error + ")"};
    // Key and recipe both come from the one text read above, so an edit to the file meanwhile
    // cannot store a render under another text's key.
    const std::uint64_t key = sound_key(*file.text);
    RecipeResult recipe = parse_recipe(*file.text, path);
    if (!recipe.recipe) return {std::nullopt, recipe.error};
    if (cache)
        if (auto bytes = cache->read(name, key, wav_bytes_at_most(*recipe.recipe));
            bytes && mixer_takes(*bytes))
            return {std::move(bytes), "", true};
    Sound sound = render(*recipe.recipe, cancel);
    // A cancelled render is not the whole sound, so it has to be dropped here, before it could be
    // encoded and cached.
    if (cancel && cancel->load()) return {};
    std::vector<std::uint8_t> wav = encode_wav(sound);
    // The result of the write is ignored: the sound in hand is returned whether or not it was
    // kept.
    if (cache) cache->write(name, key, wav);
    return {std::move(wav), ""};
}

}  // namespace rt::synth
