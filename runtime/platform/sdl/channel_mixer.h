#pragma once
// Plays sounds on a fixed number of channels and sums them into the device's buffer. It knows no
// device: the audio backend calls mix() from the device's callback and every other operation
// under the device's lock, so one thread at a time ever touches it.
//
// Volumes and fades are linear gains. A one-shot that reaches its end, a fade-out that reaches
// silence and a halt all leave the channel free.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

// 16-bit stereo frames (left, right) at the device's rate, never changed once made, so any
// number of channels can play one while the game's thread holds it too.
struct MixerSound {
    std::vector<int16_t> samples;
    size_t frames() const { return samples.size() / 2; }
};
using SharedSound = std::shared_ptr<const MixerSound>;

// A sound in the mixer's layout from interleaved samples of one or two channels; one channel
// plays on both sides.
SharedSound make_mixer_sound(std::vector<int16_t> samples, int channels);

class ChannelMixer {
public:
    explicit ChannelMixer(int channels);

    int channels() const { return static_cast<int>(channels_.size()); }
    // Replaces whatever the channel played. `fade_in_frames` > 0 rises from silence to the
    // channel's volume over that many frames.
    void play(int channel, SharedSound sound, bool loop, int fade_in_frames = 0);
    void halt(int channel);
    // From the level it has now to silence over `frames`; 0 halts at once.
    void fade_out(int channel, int frames);
    bool playing(int channel) const;
    // 0..1, kept across the sounds the channel plays; a new channel's is 1.
    void set_volume(int channel, float volume);

    // The game is put away: one-shots hold where they are at once, loops (the music) sink to
    // silence over `fade_frames` and then hold too. go_on() lets everything play on from where
    // it held, the loops rising back over `fade_frames`. Sounds started meanwhile wait too.
    void hold(int fade_frames);
    void go_on(int fade_frames);
    bool holding() const { return holding_; }

    // Writes `frames` stereo frames: every playing channel summed, clamped to 16 bits.
    void mix(int16_t* out, int frames);

private:
    struct Channel {
        SharedSound sound;
        size_t position = 0;
        bool loop = false;
        float volume = 1;
        int fade_in_frames = 0;
        int fade_in_done = 0;
        int fade_out_frames = 0;  // 0: not fading out
        int fade_out_left = 0;
        float fade_out_from = 1;  // the fade-in's share of the volume when the fade-out began
    };

    bool held(const Channel& c) const { return holding_ && (!c.loop || loop_share_ <= 0); }
    void step_loop_share(int frames);
    Channel* at(int channel);
    const Channel* at(int channel) const;
    static float fade_share(const Channel& c);
    static void advance_fades(Channel& c);
    static void mix_channel(Channel& c, int32_t* sums, int frames, float share);
    static int mix_run(Channel& c, int32_t* sums, int frames, float share);

    std::vector<Channel> channels_;
    bool holding_ = false;
    float loop_share_ = 1;  // what the put-away fade leaves of every loop's volume
    int hold_fade_frames_ = 0;
};

}  // namespace rt
