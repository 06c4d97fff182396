#include "runtime/platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>

#include "runtime/media/synth/sound_files.h"
#include "runtime/media/synth/wav.h"

namespace rt {

namespace {

constexpr int kGenerations = INT_MAX / SdlAudio::kMaxChannels - 1;

int voice_id(int channel, int generation) {
    return generation * SdlAudio::kMaxChannels + channel + 1;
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
    if (options.preload) audio->preload_all();
    return audio;
}

SdlAudio::SdlAudio(SdlAudioOptions options, bool owns_audio_subsystem)
    : options_(std::move(options)), owns_audio_subsystem_(owns_audio_subsystem) {
    int count = std::clamp(options_.channels, 1, kMaxChannels);
    Mix_AllocateChannels(count);
    channels_.resize(static_cast<size_t>(count));
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    if (owns_audio_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    synth::SoundResult result = synth::render_sound(options_.assets_dir + "/sounds", clip);
    if (result.sound) {
        std::vector<uint8_t> wav = synth::encode_wav(*result.sound);
        // The mixer copies and converts the samples to the device's format.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!chunk) result.error = clip + ": the mixer refused the sound: " + Mix_GetError();
    }
    if (!chunk) std::cerr << "tidyup: " << result.error << "; it plays as silence\n";
    // Remembered even when broken, so the message comes once and the file is read once.
    chunks_[clip] = chunk;
    return chunk;
}

int SdlAudio::preload_all() {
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
    Mix_Chunk* sound = chunk(clip);
    if (!sound) return 0;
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

int SdlAudio::channel_of(int voice) const {
    if (voice <= 0) return -1;
    int channel = (voice - 1) % kMaxChannels;
    int generation = (voice - 1) / kMaxChannels;
    if (channel >= static_cast<int>(channels_.size())) return -1;
    if (channels_[static_cast<size_t>(channel)].generation != generation) return -1;
    return channel;
}

void SdlAudio::stop(int voice) {
    int channel = channel_of(voice);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudio::fade_out(int voice, float seconds) {
    int channel = channel_of(voice);
    const int ms = static_cast<int>(std::lround(std::max(0.0f, seconds) * 1000));
    if (channel < 0) return;
    if (ms > 0)
        Mix_FadeOutChannel(channel, ms);
    else
        Mix_HaltChannel(channel);
}

bool SdlAudio::playing(int voice) const {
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
