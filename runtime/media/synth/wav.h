#pragma once
// 16-bit PCM WAV files of rendered sounds: for the mixer to load from memory, and for listening.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/media/synth/sound.h"

namespace rt::synth {

std::vector<uint8_t> encode_wav(const Sound& sound);
// False when the file cannot be written.
bool write_wav(const std::string& path, const Sound& sound);

struct Pcm16 {
    int channels = 2;
    int rate = kSampleRate;
    std::vector<int16_t> samples;  // interleaved
};

// The samples of a 16-bit PCM WAV file such as encode_wav makes; nullopt, with `error` saying
// why, for anything else (another format, a cut-off file).
std::optional<Pcm16> decode_wav(std::span<const uint8_t> bytes, std::string& error);

}  // namespace rt::synth
