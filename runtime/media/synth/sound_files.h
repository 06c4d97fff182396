#pragma once
// The game's sounds: one recipe a sound, <sounds dir>/<name>.json, rendered when asked for.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/content/file_cache.h"
#include "runtime/media/synth/sound.h"

namespace rt::synth {

// Clip names come from scene files, so only plain names are looked up: letters, digits, "_" and
// "-", never a path.
bool is_sound_name(std::string_view name);

// The names of every recipe in the folder, sorted.
std::vector<std::string> list_sounds(const std::string& sounds_dir);

struct SoundResult {
    std::optional<Sound> sound;
    std::string error;  // naming the file and the place, when there is no sound
};

SoundResult render_sound(const std::string& sounds_dir, const std::string& name);

// The key a rendered sound is cached under: its recipe's text and the synthesiser's version.
std::uint64_t sound_key(std::string_view recipe_text);

struct WavResult {
    std::optional<std::vector<std::uint8_t>> wav;  // a 16-bit WAV file in memory
    std::string error;                             // as for render_sound; empty too when cancelled
    bool from_cache = false;
};

// The sound as the audio backend loads it, byte for byte what encode_wav makes of render_sound:
// from `cache` when it holds this recipe's render, else rendered and then kept there.
WavResult load_sound_wav(const std::string& sounds_dir, const std::string& name,
                         const FileCache* cache = nullptr,
                         const std::atomic<bool>* cancel = nullptr);

}  // namespace rt::synth
