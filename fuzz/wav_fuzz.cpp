// The WAV reader (for the sound cache's files) on any bytes: samples that fill whole frames and
// come from inside the file, or a reason why not.
#include <cstdint>
#include <string>

#include "runtime/media/synth/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto pcm = rt::synth::decode_wav({data, size}, error);
    if (!pcm) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (pcm->channels < 1 || pcm->channels > 2 || pcm->rate <= 0) __builtin_trap();
    if (pcm->samples.size() % static_cast<size_t>(pcm->channels) != 0) __builtin_trap();
    if (pcm->samples.size() * 2 > size) __builtin_trap();
    return 0;
}
