#include "runtime/platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>

#include <system_error>

#include "runtime/media/synth/sound_files.h"
#include "runtime/media/synth/sound_worker.h"
#include "runtime/media/synth/wav.h"

namespace rt {

namespace {

constexpr int kGenerations = INT_MAX / SdlAudio::kMaxChannels - 1;

int voice_id(int channel, int generation) {
    return generation * SdlAudio::kMaxChannels + channel + 1;
}

// The mixer copies and converts the samples to the device's format.
Mix_Chunk* to_chunk(const std::string& clip, const synth::WavResult& result, std::string& error) {
    if (!result.wav) {
        error = result.error;
        return nullptr;
    }
    const std::vector<uint8_t>& wav = *result.wav;
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) error = clip + ": the mixer refused the sound: " + Mix_GetError();
    return chunk;
}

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
    if (Mix_OpenAudio(synth::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        if (owns) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(options, owns));
    if (options.preload) audio->start_worker();
    return audio;
}

SdlAudio::SdlAudio(SdlAudioOptions options, bool owns_audio_subsystem)
    : options_(std::move(options)), owns_audio_subsystem_(owns_audio_subsystem) {
    int count = std::clamp(options_.channels, 1, kMaxChannels);
    Mix_AllocateChannels(count);
    channels_.resize(static_cast<size_t>(count));
}

SdlAudio::~SdlAudio() {
    // The worker goes first: it may be starting voices.
    worker_.reset();
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    if (owns_audio_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::start_worker() {
    try {
        worker_ = std::make_unique<synth::SoundWorker>(
            options_.assets_dir + "/sounds", options_.cache_dir,
            synth::list_sounds(options_.assets_dir + "/sounds"),
            [this](const std::string& clip, synth::WavResult result) {
                on_made(clip, std::move(result));
            });
    } catch (const std::system_error&) {
        // No threads here: each sound is made on its first use instead.
    }
}

void SdlAudio::on_made(const std::string& clip, synth::WavResult result) {
    std::string error;
    Mix_Chunk* made = to_chunk(clip, result, error);
    std::lock_guard lock(mutex_);
    keep_chunk(clip, made, error);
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

void SdlAudio::keep_chunk(const std::string& clip, Mix_Chunk* chunk, const std::string& error) {
    if (!chunk) std::cerr << "tidyup: " << error << "; it plays as silence\n";
    // Remembered even when broken, so the message comes once and the file is read once.
    chunks_[clip] = chunk;
}

Mix_Chunk* SdlAudio::chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    const FileCache cache(options_.cache_dir);
    const synth::WavResult result =
        synth::load_sound_wav(options_.assets_dir + "/sounds", clip, &cache);
    std::string error;
    Mix_Chunk* made = to_chunk(clip, result, error);
    keep_chunk(clip, made, error);
    return made;
}

int SdlAudio::preload_all() {
    if (worker_) worker_->wait();
    std::lock_guard lock(mutex_);
    int ready = 0;
    for (const std::string& name : synth::list_sounds(options_.assets_dir + "/sounds"))
        if (chunk(name)) ++ready;
    return ready;
}

int SdlAudio::take_channel() {
    for (size_t i = 0; i < channels_.size(); ++i)
        if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    // All busy: the oldest one-shot gives way; a loop (the music) is never cut off.
    int oldest = -1;
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].loop) continue;
        if (oldest < 0 || channels_[i].started < channels_[static_cast<size_t>(oldest)].started)
            oldest = static_cast<int>(i);
    }
    if (oldest >= 0) Mix_HaltChannel(oldest);
    return oldest;
}

int SdlAudio::play(const std::string& clip, float volume, bool loop) {
    return play_fading_in(clip, volume, loop, 0);
}

int SdlAudio::play_fading_in(const std::string& clip, float volume, bool loop, float seconds) {
    std::lock_guard lock(mutex_);
    forget_ended_pending();
    if (!chunks_.count(clip) && worker_ && worker_->hurry(clip))
        return wait_for(clip, volume, loop, seconds);
    Mix_Chunk* sound = chunk(clip);
    return sound ? start(sound, volume, loop, seconds) : 0;
}

int SdlAudio::wait_for(const std::string& clip, float volume, bool loop, float fade_in) {
    const int id = next_pending_;
    next_pending_ = next_pending_ == INT_MIN ? -1 : next_pending_ - 1;
    pending_.push_back({id, clip, volume, loop, fade_in});
    return id;
}

int SdlAudio::start(Mix_Chunk* sound, float volume, bool loop, float seconds) {
    int channel = take_channel();
    if (channel < 0) return 0;
    float level = options_.muted ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
    const int loops = loop ? -1 : 0;
    const int ms = static_cast<int>(std::lround(std::max(0.0f, seconds) * 1000));
    const int started = ms > 0 ? Mix_FadeInChannel(channel, sound, loops, ms)
                               : Mix_PlayChannel(channel, sound, loops);
    if (started < 0) return 0;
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
    std::erase_if(pending_, [this](const Pending& p) {
        const int channel = channel_of(p.voice);
        return p.voice && (channel < 0 || !Mix_Playing(channel));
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

void SdlAudio::stop(int voice) {
    std::lock_guard lock(mutex_);
    if (voice < 0) {
        Pending* p = pending(voice);
        if (!p) return;
        voice = p->voice;
        const int id = p->id;
        std::erase_if(pending_, [id](const Pending& q) { return q.id == id; });
    }
    int channel = channel_of(voice);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudio::fade_out(int voice, float seconds) {
    std::lock_guard lock(mutex_);
    if (voice < 0) {
        // Still waiting for its sound: it never starts. Already started: that voice fades.
        Pending* p = pending(voice);
        if (!p) return;
        voice = p->voice;
        const int id = p->id;
        std::erase_if(pending_, [id](const Pending& q) { return q.id == id; });
    }
    int channel = channel_of(voice);
    const int ms = static_cast<int>(std::lround(std::max(0.0f, seconds) * 1000));
    if (channel < 0) return;
    if (ms > 0)
        Mix_FadeOutChannel(channel, ms);
    else
        Mix_HaltChannel(channel);
}

bool SdlAudio::playing(int voice) const {
    std::lock_guard lock(mutex_);
    if (voice < 0) {
        const auto it = std::find_if(pending_.begin(), pending_.end(),
                                     [&](const Pending& p) { return p.id == voice; });
        if (it == pending_.end()) return false;
        if (!it->voice) return true;  // still waiting for its sound
        voice = it->voice;
    }
    int channel = channel_of(voice);
    return channel >= 0 && Mix_Playing(channel);
}

std::unique_ptr<AudioBackend> make_sdl_audio(const SdlAudioOptions& options) {
    std::string error;
    if (auto audio = SdlAudio::open(options, &error)) return audio;
    std::cerr << "tidyup: no audio device (" << error << "); the game plays silently\n";
    return std::make_unique<SilentAudio>();
}

}  // namespace rt
