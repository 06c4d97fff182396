#pragma once
// The SDL2_mixer audio backend. Each sound is rendered by our synthesiser from its recipe under
// <assets>/sounds/ and kept as a mixer chunk; voices play on mixer channels.
//
// Voice ids carry their channel and a generation that grows with every sound started on that
// channel, so an old id never stops or reports the sound that took its channel over.
// Muted: every sound still plays, at volume 0, so voices start, loop and end exactly as they
// would aloud and the game cannot tell the difference, but the device hears only silence.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/media/audio_backend.h"

struct Mix_Chunk;

namespace rt {

struct SdlAudioOptions {
    std::string assets_dir = TIDY_SOURCE_DIR "/assets";
    bool muted = false;
    // Render every recipe when the device opens rather than on each sound's first use, so no
    // frame of play waits for the synthesiser.
    bool preload = true;
    int channels = 32;  // 1..256
};

class SdlAudio : public AudioBackend {
public:
    // Opens the audio device (initialising SDL's audio first when nobody has); nullptr with
    // `error` set when there is no device.
    static std::unique_ptr<SdlAudio> open(const SdlAudioOptions& options, std::string* error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int play(const std::string& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool playing(int voice) const override;
    int play_fading_in(const std::string& clip, float volume, bool loop, float seconds) override;
    void fade_out(int voice, float seconds) override;

    // Renders every recipe not yet rendered; returns how many sounds are ready to play.
    int preload_all();

    static constexpr int kMaxChannels = 256;

private:
    SdlAudio(SdlAudioOptions options, bool owns_audio_subsystem);

    // The clip's chunk, rendered on first use; nullptr (reported once) for a broken recipe.
    Mix_Chunk* chunk(const std::string& clip);
    // A channel to start a sound on: a free one, else the oldest one-shot, else -1.
    int take_channel();
    int channel_of(int voice) const;

    struct Channel {
        int generation = 0;
        bool loop = false;
        uint64_t started = 0;  // order of starts, to find the oldest
    };

    SdlAudioOptions options_;
    bool owns_audio_subsystem_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<Channel> channels_;
    uint64_t starts_ = 0;
};

// The mixer, or, when there is no audio device, a silent backend after one warning on stderr.
// The game goes on either way.
std::unique_ptr<AudioBackend> make_sdl_audio(const SdlAudioOptions& options = {});

}  // namespace rt
