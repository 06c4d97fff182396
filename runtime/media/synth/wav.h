#pragma once
// 16-bit PCM WAV files of rendered sounds: for the mixer to load from memory, and for listening.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/media/synth/sound.h"

namespace rt::synth {

std::vector<uint8_t> encode_wav(const Sound& sound);
// False when the file cannot be written.
bool write_wav(const std::string& path, const Sound& sound);

}  // namespace rt::synth
