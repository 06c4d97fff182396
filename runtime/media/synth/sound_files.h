#pragma once
// The game's sounds: one recipe a sound, <sounds dir>/<name>.json, rendered when asked for.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace rt::synth
