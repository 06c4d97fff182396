#pragma once
// The audio backend: SDL's own audio device, fed by our channel mixer. Each sound is rendered by
// our synthesiser from its recipe under <assets>/sounds/ and kept as shared 16-bit frames;
// voices play on the mixer's channels. Everything the game's and the worker's threads change in
// the mixer is done under the device's lock, so the callback always sees it whole.
//
// Preloading makes every sound on a worker thread (from the cache of rendered sounds when it has
// them), so the first frame never waits for the synthesiser. A sound asked for before it is
// ready is made next and starts the moment it is: the music a little late on the very first
// run, a cue late by at most the few milliseconds its own render takes plus what the worker is
// finishing. Until then its voice counts as playing, and stopping it means it never starts.
//
// Voice ids carry their channel and a generation that grows with every sound started on that
// channel, so an old id never stops or reports the sound that took its channel over.
// Muted: every sound still plays, at volume 0, so voices start, loop and end exactly as they
// would aloud and the game cannot tell the difference, but the device hears only silence.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/content/cache_upkeep.h"
#include "runtime/media/audio_backend.h"
#include "runtime/platform/sdl/channel_mixer.h"
#include "runtime/platform/sdl/sliced_sounds.h"

namespace rt::synth {
class SoundWorker;
struct WavResult;
}  // namespace rt::synth

namespace rt {

struct SdlAudioOptions {
    std::string assets_dir = TIDY_SOURCE_DIR "/assets";
    bool muted = false;
    // Make every sound, on a worker thread, from the moment the device opens, rather than
    // synchronously on each sound's first use.
    bool preload = true;
    // Rendered sounds are kept here between runs; empty keeps none.
    std::string cache_dir;
    // Keeps the folder within the disk cache's budget; null: no budget.
    std::shared_ptr<CacheUpkeep> cache_upkeep;
    int channels = 32;  // 1..256
    // Without a worker thread (the browser): a sound not yet made is made between frames, after
    // the frame that asked for it is drawn, rather than at once; its voice waits meanwhile. The
    // first frame is then not kept waiting for the music. Without a cache folder each sound is
    // made in slices (sliced_sounds.h) for at most about this long a frame (at least one slice),
    // so no frame stands still for a long one; the one asked for last is made first.
    bool make_between_frames = false;
    double making_seconds_a_frame = 0.008;
    // The device is opened between the first frame and the next rather than at once (the
    // browser: opening it makes the page's audio context, tens of milliseconds a cheap phone's
    // first frame need not wait for, and nothing is heard before a touch anyway). Voices asked
    // for before then start once it is open.
    bool open_device_between_frames = false;
    // With `preload`, the worker starts between the first frame and the next rather than at
    // once: the synthesiser then takes no core from the first screen's pictures and texts (on a
    // two-core device a third of an empty-cache start). A sound asked for before then is made
    // first once it starts, and its voice waits meanwhile.
    bool start_worker_between_frames = false;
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
    void set_away(bool away) override;
    void between_frames() override;

    // Stops every voice and lets go of the device on a thread of its own; the destructor waits
    // for it. Nothing plays after this.
    void close_soon() override;

    // Makes every sound not yet made, waiting for the worker; returns how many are ready to play.
    int preload_all();
    // Whether the clip's sound is made (or known to be broken), so that a voice of it starts at
    // once.
    bool made(const std::string& clip) const;

    static constexpr int kMaxChannels = 256;
    // How long the music takes to sink when the game is put away, and to rise once it is back.
    static constexpr float kAwayFadeSeconds = 0.5f;

private:
    SdlAudio(SdlAudioOptions options, bool owns_audio_subsystem);
    bool open_device(std::string* error);

    // A voice asked for before its sound was ready; `voice` is the real one once it starts.
    struct Pending {
        int id;
        std::string clip;
        float volume;
        bool loop;
        float fade_in = 0;  // seconds, once it starts
        int voice = 0;
    };

    void start_worker();
    // Starts the worker held by start_worker_between_frames, once.
    void start_held_worker();
    // The worker's sound is in: it is kept and the voices waiting for it start.
    void on_made(const std::string& clip, synth::WavResult result);
    // The clip's sound (or nullptr, with the error) is kept and the voices waiting for it start.
    void start_waiting(const std::string& clip, SharedSound made, const std::string& error);
    // The clip's sound, made now when nobody is making it; nullptr (reported once) for a broken
    // recipe.
    SharedSound sound(const std::string& clip);
    void keep_sound(const std::string& clip, SharedSound sound, const std::string& error);
    int start(const SharedSound& sound, float volume, bool loop, float fade_in_seconds = 0);
    int wait_for(const std::string& clip, float volume, bool loop, float fade_in_seconds);
    Pending* pending(int id);
    // Drops a waiting voice; the voice it became once started, or 0.
    int forget_pending(int id);
    void forget_ended_pending();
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
    // Used only under the device's lock: the callback runs holding it, the rest takes it.
    ChannelMixer mixer_;
    uint32_t device_ = 0;
    bool closing_ = false;
    std::thread closer_;
    // The worker's thread starts voices too; everything below is guarded. The device's lock is
    // only ever taken while this one is held, never the other way round.
    mutable std::mutex mutex_;
    std::unique_ptr<synth::SoundWorker> worker_;
    std::vector<Pending> pending_;
    int next_pending_ = -1;
    std::map<std::string, SharedSound> sounds_;
    std::vector<std::string> to_make_;  // between frames (make_between_frames)
    SlicedSounds sliced_;               // only ever touched between frames
    bool away_ = false;                 // the mixer holds (set_away)
    bool device_due_ = false;           // to open between frames (open_device_between_frames)
    bool worker_due_ = false;           // to start between frames (start_worker_between_frames)
    std::vector<std::string> asked_while_held_;  // made first once the worker starts
    std::vector<Channel> channels_;
    uint64_t starts_ = 0;
};

// The backend, or, when there is no audio device, a silent backend after one warning on stderr.
// The game goes on either way.
std::unique_ptr<AudioBackend> make_sdl_audio(const SdlAudioOptions& options = {});

}  // namespace rt
