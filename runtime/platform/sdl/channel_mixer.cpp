#include "runtime/platform/sdl/channel_mixer.h"

#include <algorithm>
#include <array>

namespace rt {

namespace {

// Gains are fixed-point with 15 fraction bits: a full-scale sample times a gain of 1 still fits
// in 32 bits, and so does the sum of every channel.
constexpr int kGainBits = 15;
constexpr float kUnity = 1 << kGainBits;
// The callback's buffer is summed a block at a time, so mixing never allocates.
constexpr int kBlockFrames = 256;

int32_t fixed_gain(float gain) {
    return static_cast<int32_t>(std::clamp(gain, 0.0f, 1.0f) * kUnity + 0.5f);
}

}  // namespace

SharedSound make_mixer_sound(std::vector<int16_t> samples, int channels) {
    auto sound = std::make_shared<MixerSound>();
    if (channels != 1) {
        sound->samples = std::move(samples);
        return sound;
    }
    sound->samples.resize(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i)
        sound->samples[2 * i] = sound->samples[2 * i + 1] = samples[i];
    return sound;
}

ChannelMixer::ChannelMixer(int channels) : channels_(static_cast<size_t>(std::max(channels, 0))) {}

ChannelMixer::Channel* ChannelMixer::at(int channel) {
    if (channel < 0 || channel >= channels()) return nullptr;
    return &channels_[static_cast<size_t>(channel)];
}

const ChannelMixer::Channel* ChannelMixer::at(int channel) const {
    return const_cast<ChannelMixer*>(this)->at(channel);
}

void ChannelMixer::play(int channel, SharedSound sound, bool loop, int fade_in_frames) {
    Channel* c = at(channel);
    if (!c) return;
    *c = Channel{.volume = c->volume};
    // An empty loop would never get anywhere: it plays as a one-shot that has ended.
    if (!sound || sound->frames() == 0) return;
    c->sound = std::move(sound);
    c->loop = loop;
    c->fade_in_frames = std::max(fade_in_frames, 0);
}

void ChannelMixer::halt(int channel) {
    if (Channel* c = at(channel)) c->sound.reset();
}

void ChannelMixer::fade_out(int channel, int frames) {
    Channel* c = at(channel);
    if (!c || !c->sound) return;
    if (frames <= 0) {
        c->sound.reset();
        return;
    }
    c->fade_out_from = fade_share(*c);
    c->fade_out_frames = c->fade_out_left = frames;
}

bool ChannelMixer::playing(int channel) const {
    const Channel* c = at(channel);
    return c && c->sound;
}

void ChannelMixer::set_volume(int channel, float volume) {
    if (Channel* c = at(channel)) c->volume = std::clamp(volume, 0.0f, 1.0f);
}

void ChannelMixer::hold(int fade_frames) {
    holding_ = true;
    hold_fade_frames_ = std::max(fade_frames, 0);
}

void ChannelMixer::go_on(int fade_frames) {
    holding_ = false;
    hold_fade_frames_ = std::max(fade_frames, 0);
}

// The put-away fade moves a block at a time: steps of a few milliseconds are not heard.
void ChannelMixer::step_loop_share(int frames) {
    const float step = hold_fade_frames_ > 0
                           ? static_cast<float>(frames) / static_cast<float>(hold_fade_frames_)
                           : 1.0f;
    loop_share_ = std::clamp(loop_share_ + (holding_ ? -step : step), 0.0f, 1.0f);
}

void ChannelMixer::mix(int16_t* out, int frames) {
    std::array<int32_t, 2 * kBlockFrames> sums;
    for (int start = 0; start < frames; start += kBlockFrames) {
        const int block = std::min(kBlockFrames, frames - start);
        std::fill_n(sums.begin(), 2 * block, 0);
        if (holding_ || loop_share_ < 1) step_loop_share(block);
        for (Channel& c : channels_)
            if (c.sound && !held(c))
                mix_channel(c, sums.data(), block, c.loop ? loop_share_ : 1.0f);
        int16_t* to = out + 2 * start;
        for (int i = 0; i < 2 * block; ++i)
            to[i] = static_cast<int16_t>(
                std::clamp<int32_t>(sums[static_cast<size_t>(i)], -32768, 32767));
    }
}

// What the fades leave of the channel's volume on its next frame.
float ChannelMixer::fade_share(const Channel& c) {
    if (c.fade_out_frames)
        return c.fade_out_from * static_cast<float>(c.fade_out_left) /
               static_cast<float>(c.fade_out_frames);
    if (c.fade_in_done < c.fade_in_frames)
        return static_cast<float>(c.fade_in_done) / static_cast<float>(c.fade_in_frames);
    return 1;
}

void ChannelMixer::advance_fades(Channel& c) {
    if (c.fade_in_done < c.fade_in_frames) ++c.fade_in_done;
    if (c.fade_out_frames) --c.fade_out_left;
}

void ChannelMixer::mix_channel(Channel& c, int32_t* sums, int frames, float share) {
    int done = 0;
    while (done < frames && c.sound) done += mix_run(c, sums + 2 * done, frames - done, share);
}

// Up to the sound's end or the fade-out's, whichever comes first; then the loop goes round or
// the channel is free. Returns the frames mixed, at least one.
int ChannelMixer::mix_run(Channel& c, int32_t* sums, int frames, float share) {
    const MixerSound& sound = *c.sound;
    size_t run = std::min(static_cast<size_t>(frames), sound.frames() - c.position);
    if (c.fade_out_frames) run = std::min(run, static_cast<size_t>(c.fade_out_left));
    const int16_t* in = sound.samples.data() + 2 * c.position;
    for (size_t i = 0; i < run; ++i) {
        const int32_t gain = fixed_gain(c.volume * share * fade_share(c));
        sums[2 * i] += (in[2 * i] * gain) >> kGainBits;
        sums[2 * i + 1] += (in[2 * i + 1] * gain) >> kGainBits;
        advance_fades(c);
    }
    c.position += run;
    const bool ended = c.position == sound.frames() && !c.loop;
    if (c.position == sound.frames()) c.position = 0;
    if (ended || (c.fade_out_frames && c.fade_out_left == 0)) c.sound.reset();
    return static_cast<int>(run);
}

}  // namespace rt
