// Reading back the WAV files the synthesiser writes (and the sound cache keeps): what the audio
// backend plays is exactly what was rendered, and anything else is refused with a reason.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/media/synth/wav.h"

namespace rt::synth {
namespace {

Sound sound_of(int channels) {
    Sound s;
    s.channels = channels;
    s.samples = {0.0f, 0.5f, -1.0f, 2.0f, 0.25f, -0.125f};
    return s;
}

TEST(WavReading, GivesBackTheSamplesThatWereWritten) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const Sound s = sound_of(channels);
        std::string error;
        const std::optional<Pcm16> pcm = decode_wav(encode_wav(s), error);
        ASSERT_TRUE(pcm) << error;
        EXPECT_EQ(pcm->channels, channels);
        EXPECT_EQ(pcm->rate, kSampleRate);
        EXPECT_EQ(pcm->samples, to_pcm16(s.samples));
    }
}

TEST(WavReading, SkipsChunksItDoesNotNeedPaddingIncluded) {
    std::vector<uint8_t> wav = encode_wav(sound_of(2));
    // An odd-sized chunk before "fmt ": its body is padded to an even length.
    const std::vector<uint8_t> extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    wav.insert(wav.begin() + 12, extra.begin(), extra.end());
    std::string error;
    const std::optional<Pcm16> pcm = decode_wav(wav, error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->samples, to_pcm16(sound_of(2).samples));
}

TEST(WavReading, RefusesWhatItCannotPlay) {
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
    };
    const Case cases[] = {
        {"no bytes", [](auto& w) { w.clear(); }},
        {"not RIFF", [](auto& w) { w[0] = 'X'; }},
        {"not WAVE", [](auto& w) { w[11] = 'X'; }},
        {"floats", [](auto& w) { w[20] = 3; }},
        {"three channels", [](auto& w) { w[22] = 3; }},
        {"8-bit", [](auto& w) { w[34] = 8; }},
        {"no rate", [](auto& w) { w[24] = w[25] = w[26] = w[27] = 0; }},
        {"cut off in the samples", [](auto& w) { w.resize(w.size() - 2); }},
        {"cut off in the format", [](auto& w) { w.resize(30); }},
        {"half a frame",
         [](auto& w) {
             w[40] -= 2;
             w.resize(w.size() - 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> wav = encode_wav(sound_of(2));
        c.spoil(wav);
        std::string error;
        EXPECT_FALSE(decode_wav(wav, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace rt::synth
