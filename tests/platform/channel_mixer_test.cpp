// The channel mixer on plain buffers, fed the way the device's callback feeds it: a buffer at a
// time, so sound ends, loops and fades fall across buffer ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "runtime/platform/sdl/channel_mixer.h"

namespace rt {
namespace {

// Frame i is (+(i + 1) * step, -(i + 1) * step): every frame tells where in the sound it came
// from, and the sides cannot be swapped unseen.
SharedSound counting(int frames, int step = 10) {
    // Samples are interleaved, left then right. The cast to int16_t keeps the value only while
    // frames * step stays within 32767; the longest sound here, 1000 frames at step 10, peaks at
    // 10000.
    std::vector<int16_t> s;
    for (int i = 0; i < frames; ++i) {
        s.push_back(static_cast<int16_t>((i + 1) * step));
        s.push_back(static_cast<int16_t>(-(i + 1) * step));
    }
    return make_mixer_sound(std::move(s), 2);
}

// Both sides hold the same value in every frame, so the position in the sound cannot affect the
// output. A level that changes can then come only from volume, fades, other channels or the
// sound's end.
SharedSound steady(int frames, int16_t value) {
    return make_mixer_sound(std::vector<int16_t>(static_cast<size_t>(frames) * 2, value), 2);
}

// `frames` stereo frames, mixed in buffers of `buffer` frames.
std::vector<int16_t> render(ChannelMixer& mixer, int frames, int buffer = 64) {
    // The filler is neither silence nor a level a test expects, so a frame the mixer fails to
    // write shows up instead of passing as zero.
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
    // The last buffer is cut to what is left: 90 frames at the default size are mixed as 64 and
    // then 26. The mixer keeps its position between calls, so calling render again continues the
    // same sounds.
    for (int at = 0; at < frames; at += buffer)
        mixer.mix(out.data() + 2 * at, std::min(buffer, frames - at));
    return out;
}

// Frames are interleaved pairs, so frame 3 has its left sample at index 6 and its right sample at
// index 7.
int16_t left(const std::vector<int16_t>& out, int frame) {
    return out[2 * static_cast<size_t>(frame)];
}
int16_t right(const std::vector<int16_t>& out, int frame) {
    return out[2 * static_cast<size_t>(frame) + 1];
}

TEST(ChannelMixer, PlaysTheSoundAtItsVolumeAndLoopsOrEnds) {
    struct Case {
        const char* what;
        float volume;
        bool loop;
        int rendered;
        bool playing_after;
    };
    // The 90-frame cases stop 10 frames before the sound ends, so the channel must still be
    // playing, even at volume 0. The 300-frame cases run past the end, where only the looping
    // channel may stay busy.
    const Case cases[] = {
        {"full volume, the sound as it is", 1, false, 90, true},
        {"half volume", 0.5f, false, 90, true},
        {"silent but still running", 0, true, 90, true},
        {"a one-shot ends and frees its channel", 1, false, 300, false},
        {"a loop goes round, across buffer ends", 0.25f, true, 300, true},
    };
    // 100 is no multiple of the 64-frame buffer, so the sound ends 36 frames into the second
    // buffer, and the loop's later wrap at frame 200 falls 8 frames into the fourth.
    constexpr int kFrames = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelMixer mixer(4);
        // The volume is set before play, so this also checks that starting a sound keeps the
        // channel's volume.
        mixer.set_volume(2, c.volume);
        mixer.play(2, counting(kFrames), c.loop);
        const std::vector<int16_t> out = render(mixer, c.rendered);
        for (int i = 0; i < c.rendered; ++i) {
            const bool sounding = c.loop || i < kFrames;
            // Frame 150 of the loop at volume 0.25 is sound frame 50: 51 * 10 * 0.25 = 127.5, cut
            // to 127. The tolerance of 1 below allows the mixer to round differently.
            const int expected =
                sounding ? static_cast<int>(((i % kFrames) + 1) * 10 * c.volume) : 0;
            ASSERT_NEAR(left(out, i), expected, 1) << "frame " << i;
            ASSERT_NEAR(right(out, i), -expected, 1) << "frame " << i;
        }
        EXPECT_EQ(mixer.playing(2), c.playing_after);
    }
}

TEST(ChannelMixer, FadeInRisesLinearlyFromSilenceToTheVolume) {
    struct Case {
        float volume;
        int fade_frames;
    };
    // The fades are much longer than the 10-frame sound, so they must carry on across its loops
    // and, with 1000 frames, across many buffers. A fade restarted at either would miss the
    // midpoint checks.
    for (const Case c : {Case{1, 100}, Case{0.5f, 100}, Case{1, 1000}}) {
        SCOPED_TRACE(c.fade_frames);
        SCOPED_TRACE(c.volume);
        ChannelMixer mixer(1);
        mixer.set_volume(0, c.volume);
        mixer.play(0, steady(10, 20000), true, c.fade_frames);
        const std::vector<int16_t> out = render(mixer, c.fade_frames + 50);
        const float full = 20000 * c.volume;
        // The first frame may be at most one fade step above silence: 20000 / 100 = 200 at full
        // volume, with 1 added for rounding.
        EXPECT_LT(left(out, 0), full / c.fade_frames + 1);
        EXPECT_NEAR(left(out, c.fade_frames / 2), full / 2, full * 0.01f);
        EXPECT_NEAR(left(out, c.fade_frames / 4), full / 4, full * 0.01f);
        // Once the fade is over the level must hold at the full volume, without overshooting or
        // dropping back.
        for (int i = c.fade_frames; i < c.fade_frames + 50; ++i)
            ASSERT_NEAR(left(out, i), full, 1) << "frame " << i;
    }
}

TEST(ChannelMixer, FadeOutSinksFromTheLevelItHasToSilenceThenFreesTheChannel) {
    struct Case {
        const char* what;
        int fade_in;
        float level_when_fading;  // of the volume
    };
    // After 100 rendered frames a 200-frame fade-in has reached half, so the fade-out must start
    // at 8000. Starting it from the full 16000 would be an audible jump.
    const Case cases[] = {
        {"from full", 0, 1},
        {"halfway through a fade-in", 200, 0.5f},
    };
    constexpr int kFadeOut = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelMixer mixer(1);
        mixer.play(0, steady(70, 16000), true, c.fade_in);
        render(mixer, 100);
        mixer.fade_out(0, kFadeOut);
        // A fading channel still counts as playing; it is freed only when the fade has run out.
        EXPECT_TRUE(mixer.playing(0));
        const std::vector<int16_t> out = render(mixer, kFadeOut + 40);
        const float from = 16000 * c.level_when_fading;
        EXPECT_NEAR(left(out, 0), from, from * 0.01f);
        EXPECT_NEAR(left(out, kFadeOut / 2), from / 2, from * 0.01f);
        // The last fading frame must be within one step of silence: 16000 / 300 is about 53, or
        // about 27 when the fade began at half.
        EXPECT_LT(left(out, kFadeOut - 1), from / kFadeOut + 1);
        for (int i = kFadeOut; i < kFadeOut + 40; ++i) ASSERT_EQ(left(out, i), 0) << "frame " << i;
        EXPECT_FALSE(mixer.playing(0));
    }
}

// Channels must be added in a type wider than int16_t and clamped after the last one. Three at
// 30000 make 90000, which would wrap if it were stored in a sample before clamping.
TEST(ChannelMixer, ChannelsAreSummedAndClampedOnce) {
    struct Case {
        const char* what;
        std::vector<int16_t> channel_values;
        int16_t expected;
    };
    const Case cases[] = {
        {"a quiet sum as it is", {1000, 2000, -500}, 2500},
        {"too loud: full scale", {30000, 30000, 30000}, 32767},
        {"too loud below: full scale", {-30000, -30000, -30000}, -32768},
        // Clamping after each channel would leave 32767 - 30000 here.
        {"a loud sum that cancels again", {30000, 30000, -30000}, 30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelMixer mixer(8);
        // Each value gets its own channel, and the 500-frame sounds outlast the 400 frames
        // rendered, so all of them still contribute at the last frame checked.
        for (size_t i = 0; i < c.channel_values.size(); ++i)
            mixer.play(static_cast<int>(i), steady(500, c.channel_values[i]), false);
        const std::vector<int16_t> out = render(mixer, 400);
        EXPECT_EQ(left(out, 0), c.expected);
        EXPECT_EQ(right(out, 399), c.expected);
    }
}

TEST(ChannelMixer, HaltSilencesOneChannelAtOnce) {
    ChannelMixer mixer(3);
    mixer.play(0, steady(1000, 1000), true);
    mixer.play(1, steady(1000, 300), true);
    render(mixer, 10);
    mixer.halt(0);
    mixer.halt(7);  // no such channel: nothing happens
    EXPECT_FALSE(mixer.playing(0));
    EXPECT_TRUE(mixer.playing(1));
    const std::vector<int16_t> out = render(mixer, 10);
    // Only the second channel is left, so the level is 300 and not the 1300 of both together.
    EXPECT_EQ(left(out, 0), 300);
    // Replaying a channel starts the new sound from its start, at the volume the channel kept.
    mixer.set_volume(1, 0.5f);
    mixer.play(1, counting(10), false);
    // The first frame of the counting sound is 10, halved by the kept volume to 5. A position
    // carried over from the old sound would give another value.
    EXPECT_EQ(left(render(mixer, 1), 0), 5);
}

TEST(ChannelMixer, MonoSoundsPlayOnBothSides) {
    ChannelMixer mixer(1);
    // Three mono samples make three stereo frames, each copied to both sides; the fourth frame
    // lies past the end and must be silent.
    mixer.play(0, make_mixer_sound({100, -200, 300}, 1), false);
    const std::vector<int16_t> out = render(mixer, 4);
    EXPECT_EQ(out, (std::vector<int16_t>{100, 100, -200, -200, 300, 300, 0, 0}));
    EXPECT_FALSE(mixer.playing(0));
}

TEST(ChannelMixer, PutAwayOneShotsHoldAtOnceAndGoOnWhereTheyStood) {
    ChannelMixer mixer(2);
    mixer.play(0, counting(1000), false);
    render(mixer, 100);
    // The 512 frames do not delay one-shots: the very next frame must already be silent.
    mixer.hold(512);
    mixer.play(1, steady(50, 7), false);  // started while put away: it waits too
    // 2000 frames are more than the 900 and 50 the two sounds have left, so a position that
    // advanced in silence would have ended them both.
    const std::vector<int16_t> away = render(mixer, 2000);
    EXPECT_TRUE(std::all_of(away.begin(), away.end(), [](int16_t v) { return v == 0; }));
    EXPECT_TRUE(mixer.playing(0));
    mixer.go_on(512);
    const std::vector<int16_t> back = render(mixer, 10);
    // Frame 100 of the counting sound is 101 * 10 and the steady sound adds 7, giving 1017. On the
    // right the next frame is -1020 + 7, because the steady sound is positive on both sides.
    EXPECT_EQ(left(back, 0), 101 * 10 + 7) << "frame 100 of the first, the start of the second";
    EXPECT_EQ(right(back, 1), -102 * 10 + 7);
}

TEST(ChannelMixer, PutAwayTheMusicSinksToSilenceThenRisesBack) {
    ChannelMixer mixer(1);
    mixer.play(0, steady(300, 1000), true);
    render(mixer, 100);
    mixer.hold(1024);
    // The music's level moves once per buffer, so rendering in 256-frame buffers spreads the
    // 1024-frame fade over four blocks, and the loop below compares the first frames of
    // neighbouring blocks.
    const std::vector<int16_t> sinking = render(mixer, 1024 + 512, 256);
    // Falling block by block, never back up, silent once the fade is done.
    EXPECT_GT(left(sinking, 0), 0);
    EXPECT_LT(left(sinking, 0), 1000);
    for (int f = 256; f < 1024; f += 256) EXPECT_LT(left(sinking, f), left(sinking, f - 256));
    // The extra 512 frames check that the channel stays silent after the fade, not just at its
    // end.
    for (int f = 1024; f < 1024 + 512; ++f) ASSERT_EQ(left(sinking, f), 0) << "frame " << f;
    EXPECT_TRUE(mixer.playing(0)) << "held, not ended";

    mixer.go_on(1024);
    const std::vector<int16_t> rising = render(mixer, 2048, 256);
    EXPECT_GT(left(rising, 0), 0);
    EXPECT_LT(left(rising, 0), 500);
    for (int f = 256; f < 1024; f += 256) EXPECT_GT(left(rising, f), left(rising, f - 256));
    // The rise ends after 1024 frames, so the last of the 2048 must be exactly the level from
    // before the hold.
    EXPECT_EQ(left(rising, 2047), 1000) << "back at its own volume";
}

}  // namespace
}  // namespace rt
