/*
 * Renders small recipes and measures the samples, instead of comparing them with stored sounds.
 * Recipe text goes through parse and render, and the helpers in sound_checks.h reduce the result
 * to a peak, a loudness, a frequency or the sharpness of a loop's join. Envelope levels and the
 * WAV encoding are checked directly, without a recipe. Frame positions in the tests assume 44100
 * frames a second, so they would have to change with the sample rate.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/media/synth/note_renderer.h"
#include "runtime/media/synth/recipe_parser.h"
#include "runtime/media/synth/renderer.h"
#include "runtime/media/synth/wav.h"
#include "tests/audio/sound_checks.h"

namespace rt::synth {
namespace {

// A recipe that fails to parse is recorded as a test failure, and an empty one is returned so that
// the caller can go on.
Recipe parse(const char* text) {
    RecipeResult r = parse_recipe(text, "test.json");
    EXPECT_TRUE(r.recipe) << r.error;
    return r.recipe.value_or(Recipe{});
}

// The second argument is how long the note is held and the third is the time asked about. A note
// held for 1.0 s with a release of 0.3 therefore ends at 1.3.
TEST(Envelope, RisesFromZeroAndEndsAtZero) {
    Envelope e{.attack = 0.1, .decay = 0.2, .sustain = 0.5, .release = 0.3};
    EXPECT_EQ(envelope_level(e, 1.0, 0.0), 0);
    EXPECT_NEAR(envelope_level(e, 1.0, 0.1), 1.0, 1e-9);
    EXPECT_NEAR(envelope_level(e, 1.0, 0.9), 0.5, 0.01);
    // The level just before the release must match the level at its start, as a jump there would
    // be heard as a click.
    EXPECT_NEAR(envelope_level(e, 1.0, 1.0), envelope_level(e, 1.0, 1.0 - 1e-9), 1e-6);
    EXPECT_LT(envelope_level(e, 1.0, 1.29), 0.001);
    EXPECT_EQ(envelope_level(e, 1.0, 1.3), 0);
    // Released during the attack: the fade starts from where the rise had got to.
    EXPECT_NEAR(envelope_level(e, 0.05, 0.05), 0.5, 1e-9);
}

TEST(Renderer, PitchAndPeakAreWhatTheRecipeAsks) {
    Sound s = render(parse(R"({"peak": -12, "notes": [{"pitch": "A4", "duration": 1,
        "attack": 0.05, "sustain": 1, "release": 0.05}]})"));
    EXPECT_NEAR(s.seconds(), 1.05, 0.01);
    // -12 dB is 10^(-12/20), about 0.251 of full scale.
    EXPECT_NEAR(testing::peak(s), std::pow(10.0, -12 / 20.0), 1e-4);
    // A pure sine's RMS frequency is its frequency.
    std::vector<float> left = testing::channel(s, 0);
    // The sound has about 46300 frames. These limits leave out the attack and release, where the
    // changing level would disturb the measurement.
    std::vector<float> middle(left.begin() + 10000, left.begin() + 40000);
    EXPECT_NEAR(testing::brightness(middle), 440, 5);
}

TEST(Renderer, GlideEndsOnItsTargetPitch) {
    Sound s = render(parse(R"({"notes": [{"pitch": 200, "glide": 800, "duration": 1,
        "attack": 0.01, "sustain": 1}]})"));
    std::vector<float> left = testing::channel(s, 0);
    std::vector<float> start(left.begin() + 1000, left.begin() + 3000);
    std::vector<float> end(left.begin() + 41000, left.begin() + 44000);
    // This stretch is centred at about 0.045 s. A glide by equal ratios has reached 200 * 4^0.045,
    // about 213 Hz, which is within the tolerance, while a glide by equal steps in Hz would be at
    // 227 and fail.
    EXPECT_NEAR(testing::brightness(start), 200, 15);
    EXPECT_NEAR(testing::brightness(end), 800, 40);
}

TEST(Renderer, LowPassDarkensNoise) {
    const char* open = R"({"notes": [{"wave": "noise", "pitch": 100, "duration": 0.5}]})";
    const char* muffled =
        R"({"notes": [{"wave": "noise", "pitch": 100, "duration": 0.5, "lowpass": 500}]})";
    double bright = testing::brightness(testing::channel(render(parse(open)), 0));
    double dark = testing::brightness(testing::channel(render(parse(muffled)), 0));
    EXPECT_LT(dark, bright / 4);
}

TEST(Renderer, PanPutsTheNoteInOneChannel) {
    Sound s = render(parse(R"({"notes": [{"pitch": "C5", "duration": 0.3, "pan": -1}]})"));
    EXPECT_GT(testing::rms(testing::channel(s, 0)), 0.05);
    EXPECT_LT(testing::rms(testing::channel(s, 1)), 1e-6);
}

TEST(Renderer, EchoRepeatsTheSoundLater) {
    const char* dry = R"({"notes": [{"pitch": "C5", "duration": 0.05, "release": 0.01}]})";
    const char* wet = R"({"notes": [{"pitch": "C5", "duration": 0.05, "release": 0.01}],
                          "echo": {"delay": 0.3, "feedback": 0, "mix": 0.5}})";
    Sound d = render(parse(dry)), w = render(parse(wet));
    EXPECT_LT(d.seconds(), 0.1);
    ASSERT_GT(w.seconds(), 0.33);
    std::vector<float> left = testing::channel(w, 0);
    // The dry note is over after 0.06 s, so anything heard in this stretch comes from the echo.
    // With feedback 0 there is a single repeat.
    std::vector<float> repeat(left.begin() + 13300, left.begin() + 15000);  // 0.30..0.34 s
    EXPECT_GT(testing::rms(repeat), 0.05);
}

// A note held across the loop's end goes on at its start: the end meets the start without a
// corner, while the same sound cut without wrapping clicks.
TEST(Renderer, LoopWrapsTailsRoundToItsStart) {
    // The note starts at 0.5 s, is held until 1.3 and fades until 1.4, so 0.4 s of it runs past
    // the loop's length and must be added at the beginning.
    const char* text = R"({"length": 1, "loop": true, "notes": [
        {"pitch": 330, "start": 0.5, "duration": 0.8, "attack": 0.1, "sustain": 1, "release": 0.1}]})";
    Recipe recipe = parse(text);
    Sound looped = render(recipe);
    ASSERT_EQ(looped.frames(), static_cast<size_t>(kSampleRate));
    EXPECT_TRUE(looped.loop);
    std::vector<float> left = testing::channel(looped, 0);
    EXPECT_GT(testing::rms({left.begin(), left.begin() + 4410}), 0.1);  // the wrapped part
    EXPECT_LT(testing::join_sharpness(left), 1.5);

    recipe.loop = false;
    // With no length set, the sound runs to the end of the fade. Cutting it at one second then
    // breaks off in the middle of the note, while its beginning is silent.
    recipe.length = 0;
    Sound whole = render(recipe);
    std::vector<float> cut = testing::channel(whole, 0);
    cut.resize(static_cast<size_t>(kSampleRate));
    EXPECT_GT(testing::join_sharpness(cut), 10);
}

TEST(Renderer, SameRecipeRendersTheSameSamples) {
    const char* text = R"({"notes": [{"wave": "noise", "pitch": 100, "duration": 0.2},
                                     {"wave": "noise", "pitch": 100, "duration": 0.2}]})";
    Sound a = render(parse(text)), b = render(parse(text));
    EXPECT_EQ(a.samples, b.samples);
    // The two noise notes have their own seeds: together they are not simply twice one.
    Sound one = render(parse(R"({"notes": [{"wave": "noise", "pitch": 100, "duration": 0.2}]})"));
    // Rules out that the two renderings matched only because both were silent.
    EXPECT_NE(testing::peak(a), 0);
    // Two identical noises, once scaled to the recipe's peak, would give the same samples as a
    // single one.
    EXPECT_NE(a.samples, one.samples);
}

TEST(Wav, HeaderDescribesTheSamples) {
    Sound s;
    s.samples = {0.0f, 0.5f, -1.0f, 2.0f};  // two stereo frames, one beyond full scale
    std::vector<uint8_t> wav = encode_wav(s);
    // The header takes 44 bytes and the four samples two bytes each.
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    // WAV fields are little-endian, so the low byte comes first.
    auto u16 = [&](size_t at) { return wav[at] | (wav[at + 1] << 8); };
    EXPECT_EQ(u16(22), 2);      // channels
    EXPECT_EQ(u16(24), 44100);  // low half of the rate
    EXPECT_EQ(u16(34), 16);     // bits
    // The samples begin at byte 44, so this is the second one: 0.5 * 32767 = 16383.5, rounded to
    // 16384. The scale is the same on both sides of zero, which is why -1.0 gives -32767.
    EXPECT_EQ(static_cast<int16_t>(u16(46)), 16384);
    EXPECT_EQ(static_cast<int16_t>(u16(48)), -32767);
    EXPECT_EQ(static_cast<int16_t>(u16(50)), 32767);  // clamped, not wrapped round
}

}  // namespace
}  // namespace rt::synth
