#include "runtime/platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>
#include <optional>
#include <system_error>
#include <thread>

#include "runtime/media/synth/sound_files.h"
#include "runtime/media/synth/sound_worker.h"
#include "runtime/media/synth/wav.h"

namespace rt {

namespace {

constexpr int kGenerations = INT_MAX / SdlAudio::kMaxChannels - 1;

int voice_id(int channel, int generation) {
    return generation * SdlAudio::kMaxChannels + channel + 1;
}

// The device runs at the synthesiser's rate, so a sound only needs its samples spread to stereo.
SharedSound to_sound(const std::string& clip, const synth::WavResult& result, std::string& error) {
    if (!result.wav) {
        error = result.error;
        return nullptr;
    }
    std::optional<synth::Pcm16> pcm = synth::decode_wav(*result.wav, error);
    if (pcm && pcm->rate != synth::kSampleRate) {
        error = "the WAV file is at " + std::to_string(pcm->rate) + " Hz";
        pcm.reset();
    }
    if (!pcm) {
        error = clip + ": " + error;
        return nullptr;
    }
    return make_mixer_sound(std::move(pcm->samples), pcm->channels);
}

int frames_of(float seconds) {
    const double frames = std::round(std::max(0.0f, seconds) * double{synth::kSampleRate});
    return static_cast<int>(std::min(frames, double{INT_MAX}));
}

void SDLCALL fill_device(void* mixer, Uint8* stream, int bytes) {
    static_cast<ChannelMixer*>(mixer)->mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

// Held while the game's or the worker's thread changes or reads the mixer: the callback is
// never halfway through a buffer then.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(const SdlAudioOptions& options, std::string* error) {
    bool owns = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = SDL_GetError();
            return nullptr;
        }
        owns = true;
    }
    // Should the device not open, dropping the backend still quits the subsystem opened here.
    std::unique_ptr<SdlAudio> audio(new SdlAudio(options, owns));
    audio->device_due_ = options.open_device_between_frames;
    if (!audio->device_due_ && !audio->open_device(error)) return nullptr;
    audio->worker_due_ = options.preload && options.start_worker_between_frames;
    if (options.preload && !audio->worker_due_) audio->start_worker();
    return audio;
}

SdlAudio::SdlAudio(SdlAudioOptions options, bool owns_audio_subsystem)
    : options_(std::move(options)),
      owns_audio_subsystem_(owns_audio_subsystem),
      mixer_(std::clamp(options_.channels, 1, kMaxChannels)),
      sliced_(options_.assets_dir + "/sounds") {
    channels_.resize(static_cast<size_t>(mixer_.channels()));
}

bool SdlAudio::open_device(std::string* error) {
    // No changes allowed: SDL converts to whatever the hardware wants, and the mixer always
    // works in the synthesiser's own format.
    SDL_AudioSpec want{};
    want.freq = synth::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = fill_device;
    want.userdata = &mixer_;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) {
        if (error) *error = SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

SdlAudio::~SdlAudio() {
    // The worker goes first: it may be starting voices. The device next: its callback mixes.
    worker_.reset();
    if (closer_.joinable())
        closer_.join();
    else if (device_)
        SDL_CloseAudioDevice(device_);
    if (owns_audio_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::close_soon() {
#ifndef __EMSCRIPTEN__
    worker_.reset();
    std::lock_guard lock(mutex_);
    if (closing_ || !device_) return;
    closing_ = true;
    // SDL lets the device play out its last buffers before it lets go: tens of milliseconds in
    // which the rest of the game can close down.
    try {
        closer_ = std::thread([device = device_] {
            SDL_CloseAudioDevice(device);
            SDL_TLSCleanup();
        });
        device_ = 0;
    } catch (const std::system_error&) {
        // Closed by the destructor instead.
    }
#endif
}

void SdlAudio::start_worker() {
    // What was asked for while the worker was held goes first, in the order it was asked.
    std::vector<std::string> names = asked_while_held_;
    for (std::string& name : synth::list_sounds(options_.assets_dir + "/sounds"))
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    asked_while_held_.clear();
    try {
        worker_ = std::make_unique<synth::SoundWorker>(
            options_.assets_dir + "/sounds", FileCache(options_.cache_dir, options_.cache_upkeep),
            std::move(names),
            [this](const std::string& clip, synth::WavResult result) {
                on_made(clip, std::move(result));
            });
    } catch (const std::system_error&) {
        // No threads here: each sound is made on its first use instead.
    }
}

void SdlAudio::on_made(const std::string& clip, synth::WavResult result) {
    std::string error;
    SharedSound made = to_sound(clip, result, error);
    start_waiting(clip, std::move(made), error);
}

void SdlAudio::start_waiting(const std::string& clip, SharedSound made, const std::string& error) {
    std::lock_guard lock(mutex_);
    keep_sound(clip, made, error);
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->voice || it->clip != clip) {
            ++it;
        } else if (made && (it->voice = start(made, it->volume, it->loop, it->fade_in))) {
            ++it;
        } else {
            it = pending_.erase(it);
        }
    }
}

void SdlAudio::keep_sound(const std::string& clip, SharedSound sound, const std::string& error) {
    if (!sound) std::cerr << "tidyup: " << error << "; it plays as silence\n";
    // Remembered even when broken, so the message comes once and the file is read once.
    sounds_[clip] = std::move(sound);
}

SharedSound SdlAudio::sound(const std::string& clip) {
    auto it = sounds_.find(clip);
    if (it != sounds_.end()) return it->second;
    const FileCache cache(options_.cache_dir, options_.cache_upkeep);
    const synth::WavResult result =
        synth::load_sound_wav(options_.assets_dir + "/sounds", clip, &cache);
    std::string error;
    SharedSound made = to_sound(clip, result, error);
    keep_sound(clip, made, error);
    return made;
}

int SdlAudio::preload_all() {
    start_held_worker();
    if (worker_) worker_->wait();
    std::lock_guard lock(mutex_);
    int ready = 0;
    for (const std::string& name : synth::list_sounds(options_.assets_dir + "/sounds"))
        if (sound(name)) ++ready;
    return ready;
}

int SdlAudio::take_channel() {
    for (size_t i = 0; i < channels_.size(); ++i)
        if (!mixer_.playing(static_cast<int>(i))) return static_cast<int>(i);
    // All busy: the oldest one-shot gives way; a loop (the music) is never cut off.
    int oldest = -1;
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].loop) continue;
        if (oldest < 0 || channels_[i].started < channels_[static_cast<size_t>(oldest)].started)
            oldest = static_cast<int>(i);
    }
    if (oldest >= 0) mixer_.halt(oldest);
    return oldest;
}

int SdlAudio::play(const std::string& clip, float volume, bool loop) {
    return play_fading_in(clip, volume, loop, 0);
}

int SdlAudio::play_fading_in(const std::string& clip, float volume, bool loop, float seconds) {
    std::lock_guard lock(mutex_);
    if (closing_) return 0;
    forget_ended_pending();
    if (!sounds_.count(clip) && worker_ && worker_->hurry(clip))
        return wait_for(clip, volume, loop, seconds);
    if (!sounds_.count(clip) && worker_due_) {
        if (std::find(asked_while_held_.begin(), asked_while_held_.end(), clip) ==
            asked_while_held_.end())
            asked_while_held_.push_back(clip);
        return wait_for(clip, volume, loop, seconds);
    }
    if (!sounds_.count(clip) && !worker_ && options_.make_between_frames) {
        if (std::find(to_make_.begin(), to_make_.end(), clip) == to_make_.end())
            to_make_.push_back(clip);
        return wait_for(clip, volume, loop, seconds);
    }
    const SharedSound made = sound(clip);
    return made ? start(made, volume, loop, seconds) : 0;
}

int SdlAudio::wait_for(const std::string& clip, float volume, bool loop, float fade_in) {
    const int id = next_pending_;
    next_pending_ = next_pending_ == INT_MIN ? -1 : next_pending_ - 1;
    pending_.push_back({id, clip, volume, loop, fade_in});
    return id;
}

int SdlAudio::start(const SharedSound& sound, float volume, bool loop, float seconds) {
    const DeviceLock device(device_);
    int channel = take_channel();
    if (channel < 0) return 0;
    mixer_.set_volume(channel, options_.muted ? 0.0f : volume);
    mixer_.play(channel, sound, loop, frames_of(seconds));
    Channel& c = channels_[static_cast<size_t>(channel)];
    c.generation = c.generation >= kGenerations ? 1 : c.generation + 1;
    c.loop = loop;
    c.started = ++starts_;
    return voice_id(channel, c.generation);
}

SdlAudio::Pending* SdlAudio::pending(int id) {
    for (Pending& p : pending_)
        if (p.id == id) return &p;
    return nullptr;
}

void SdlAudio::forget_ended_pending() {
    const DeviceLock device(device_);
    std::erase_if(pending_, [this](const Pending& p) {
        const int channel = channel_of(p.voice);
        return p.voice && (channel < 0 || !mixer_.playing(channel));
    });
}

int SdlAudio::channel_of(int voice) const {
    if (voice <= 0) return -1;
    int channel = (voice - 1) % kMaxChannels;
    int generation = (voice - 1) / kMaxChannels;
    if (channel >= static_cast<int>(channels_.size())) return -1;
    if (channels_[static_cast<size_t>(channel)].generation != generation) return -1;
    return channel;
}

int SdlAudio::forget_pending(int id) {
    const Pending* p = pending(id);
    if (!p) return 0;
    const int voice = p->voice;
    std::erase_if(pending_, [id](const Pending& q) { return q.id == id; });
    return voice;
}

void SdlAudio::stop(int voice) {
    std::lock_guard lock(mutex_);
    if (closing_) return;
    // Still waiting for its sound: it never starts. Already started: that voice stops.
    if (voice < 0) voice = forget_pending(voice);
    int channel = channel_of(voice);
    const DeviceLock device(device_);
    if (channel >= 0) mixer_.halt(channel);
}

void SdlAudio::fade_out(int voice, float seconds) {
    std::lock_guard lock(mutex_);
    if (closing_) return;
    // Still waiting for its sound: it never starts. Already started: that voice fades.
    if (voice < 0) voice = forget_pending(voice);
    int channel = channel_of(voice);
    if (channel < 0) return;
    const DeviceLock device(device_);
    mixer_.fade_out(channel, frames_of(seconds));
}

void SdlAudio::start_held_worker() {
    std::vector<std::string> waiting;
    {
        std::lock_guard lock(mutex_);
        if (!worker_due_ || closing_) return;
        worker_due_ = false;
        waiting = asked_while_held_;
        start_worker();
        if (worker_) return;
    }
    // No threads: what waits is made now, as a sound is on its first use without a worker.
    const FileCache cache(options_.cache_dir, options_.cache_upkeep);
    for (const std::string& clip : waiting)
        on_made(clip, synth::load_sound_wav(options_.assets_dir + "/sounds", clip, &cache));
}

void SdlAudio::between_frames() {
    start_held_worker();
    if (device_due_) {
        device_due_ = false;
        std::string error;
        if (!open_device(&error))
            std::cerr << "tidyup: no audio device (" << error << "); the game plays silently\n";
    }
    std::vector<std::string> clips;
    {
        std::lock_guard lock(mutex_);
        clips.swap(to_make_);
    }
    for (const std::string& clip : clips) {
        // With no cache to keep it in (the browser), the render goes to the mixer as it is, in
        // slices: a WAV file made only to be read back took as long as the render on a slow
        // phone. With one, the cache mostly has it, and a render is kept there whole.
        if (options_.cache_dir.empty()) {
            sliced_.ask(clip);
            continue;
        }
        const FileCache cache(options_.cache_dir, options_.cache_upkeep);
        on_made(clip, synth::load_sound_wav(options_.assets_dir + "/sounds", clip, &cache));
    }
    if (sliced_.empty()) return;
    sliced_.work(options_.making_seconds_a_frame,
                 [this](const std::string& clip, SharedSound made, const std::string& error) {
                     start_waiting(clip, std::move(made), error);
                 });
}

bool SdlAudio::made(const std::string& clip) const {
    std::lock_guard lock(mutex_);
    return sounds_.count(clip) > 0;
}

void SdlAudio::set_away(bool away) {
    std::lock_guard lock(mutex_);
    // Asked every frame: the device is locked only when it changes.
    if (closing_ || away == away_) return;
    away_ = away;
    const DeviceLock device(device_);
    if (away)
        mixer_.hold(frames_of(kAwayFadeSeconds));
    else
        mixer_.go_on(frames_of(kAwayFadeSeconds));
}

bool SdlAudio::playing(int voice) const {
    std::lock_guard lock(mutex_);
    if (closing_) return false;
    if (voice < 0) {
        const auto it = std::find_if(pending_.begin(), pending_.end(),
                                     [&](const Pending& p) { return p.id == voice; });
        if (it == pending_.end()) return false;
        if (!it->voice) return true;  // still waiting for its sound
        voice = it->voice;
    }
    int channel = channel_of(voice);
    const DeviceLock device(device_);
    return channel >= 0 && mixer_.playing(channel);
}

std::unique_ptr<AudioBackend> make_sdl_audio(const SdlAudioOptions& options) {
    std::string error;
    if (auto audio = SdlAudio::open(options, &error)) return audio;
    std::cerr << "tidyup: no audio device (" << error << "); the game plays silently\n";
    return std::make_unique<SilentAudio>();
}

}  // namespace rt
