// Every recipe the game ships, rendered: present, audible, not clipping, the right length, and
// the loops seamless.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "runtime/media/synth/renderer.h"
#include "runtime/media/synth/sound_files.h"
#include "tests/audio/sound_checks.h"

namespace rt::synth {
namespace {

const std::string kSounds = TIDY_SOURCE_DIR "/assets/sounds";

// Pads the number to two digits, as the sound names have it: 3 gives "cue03" and 12 gives "cue12".
std::string cue_name(int n) {
    return (n < 10 ? "cue0" : "cue") + std::to_string(n);
}

// Rendered once for the whole suite: the music alone takes a moment.
const std::map<std::string, Sound>& all_sounds() {
    // A function's static is initialised on the first call only, so the lambda renders everything
    // once and later calls return the same map. References into it stay valid until the program
    // ends.
    static const std::map<std::string, Sound> sounds = [] {
        std::map<std::string, Sound> out;
        for (const std::string& name : list_sounds(kSounds)) {
            SoundResult r = render_sound(kSounds, name);
            // A recipe that fails to render is reported in whichever test asks for the sounds
            // first, which need not be the test about that sound.
            EXPECT_TRUE(r.sound) << r.error;
            // A failed sound is left out of the map, so a test that asks for it by name fails as
            // well.
            if (r.sound) out[name] = std::move(*r.sound);
        }
        return out;
    }();
    return sounds;
}

const Sound& sound(const std::string& name) {
    // Static, because the function returns a reference: a missing sound gives the caller this
    // empty one, and the rest of the test can still run.
    static const Sound none;
    auto it = all_sounds().find(name);
    // EXPECT and not ASSERT, since ASSERT returns without a value and so cannot be used in a
    // function that returns one.
    EXPECT_NE(it, all_sounds().end()) << name << " is missing";
    return it == all_sounds().end() ? none : it->second;
}

TEST(CommittedSounds, EverySoundTheGameNamesIsThere) {
    std::vector<std::string> names = {"celebrate1", "celebrate2",  "music", "tap_down",
                                      "tap_up",     "tap_pressed", "water", "softcue"};
    for (int n = 1; n <= 12; ++n) names.push_back(cue_name(n));
    for (const std::string& name : names) EXPECT_GT(sound(name).frames(), 0u) << name;
}

TEST(CommittedSounds, AudibleAndBelowFullScale) {
    ASSERT_FALSE(all_sounds().empty());
    for (const auto& [name, s] : all_sounds()) {
        float p = testing::peak(s);
        EXPECT_LT(p, std::pow(10.0f, -1 / 20.0f)) << name;  // at most -1 dBFS
        EXPECT_GT(testing::rms(s.samples), 0.003) << name;  // above -50 dBFS
    }
    // Cues sit around -6 dBFS; the music stays well under them.
    for (int n = 1; n <= 12; ++n)
        EXPECT_NEAR(20 * std::log10(testing::peak(sound(cue_name(n)))), -6, 1.5) << n;
    EXPECT_LT(testing::peak(sound("music")), testing::peak(sound("cue01")) / 2);
    // The quiet cue that comes every second or so stays under the cues and over the music.
    EXPECT_LT(testing::peak(sound("softcue")), testing::peak(sound("cue01")) / 1.5f);
    EXPECT_GT(testing::peak(sound("softcue")), testing::peak(sound("music")));
    EXPECT_LE(sound("softcue").seconds(), 0.5);
}

TEST(CommittedSounds, LengthsSuitTheirUse) {
    for (int n = 1; n <= 12; ++n) {
        double s = sound(cue_name(n)).seconds();
        EXPECT_GE(s, 0.2) << cue_name(n);
        EXPECT_LE(s, 0.8) << cue_name(n);
    }
    for (const char* name : {"celebrate1", "celebrate2"}) {
        EXPECT_GE(sound(name).seconds(), 1.0) << name;
        EXPECT_LE(sound(name).seconds(), 2.0) << name;
    }
    for (const char* name : {"tap_down", "tap_up", "tap_pressed"})
        EXPECT_LE(sound(name).seconds(), 0.25) << name;
    EXPECT_GE(sound("music").seconds(), 30.0);
}

TEST(CommittedSounds, LoopsJoinTheirStartWithoutAClick) {
    for (const char* name : {"music", "water"}) {
        const Sound& s = sound(name);
        EXPECT_TRUE(s.loop) << name;
        // Each channel is measured by itself, so a jump at the join in one of them cannot be
        // evened out by the other.
        for (int c = 0; c < 2; ++c)
            EXPECT_LT(testing::join_sharpness(testing::channel(s, c)), 1.5) << name << " " << c;
    }
}

// A child hears twelve different cues, not one cue twelve times: each pair differs clearly in
// length or in where its energy sits in the spectrum.
TEST(CommittedSounds, TheTwelveCuesAreDistinct) {
    struct Features {
        double seconds, brightness;
    };
    std::vector<Features> cues;
    for (int n = 1; n <= 12; ++n) {
        const Sound& s = sound(cue_name(n));
        // Mixed down to mono first, so that each cue has one brightness figure to compare.
        cues.push_back({s.seconds(), testing::brightness(to_mono(s).samples)});
    }
    for (int a = 0; a < 12; ++a) {
        // Starting at a + 1 takes each pair once and never sets a cue against itself: 12 * 11 / 2
        // = 66 pairs.
        for (int b = a + 1; b < 12; ++b) {
            const Features &x = cues[static_cast<size_t>(a)], &y = cues[static_cast<size_t>(b)];
            bool other_length = std::abs(x.seconds - y.seconds) > 0.03;
            // A ratio, so the margin grows with the pitch: against 1000 Hz the other cue needs
            // more than 1080 Hz. Taking the larger and the smaller value makes the order of the
            // pair irrelevant.
            bool other_colour =
                std::max(x.brightness, y.brightness) > 1.08 * std::min(x.brightness, y.brightness);
            // One difference is enough: cues of equal length pass if their brightness differs, and
            // equally bright ones if their lengths do.
            EXPECT_TRUE(other_length || other_colour)
                << cue_name(a + 1) << " and " << cue_name(b + 1) << ": " << x.seconds << " s, "
                << x.brightness << " Hz against " << y.seconds << " s, " << y.brightness << " Hz";
        }
    }
}

TEST(SoundFiles, OnlyPlainNamesAreLookedUp) {
    // The refused names are an empty one and ones with a slash, a dot or a space, so a name cannot
    // lead out of the sounds folder or carry a file extension.
    for (const char* bad : {"", "../secret", "sounds/cue01", "cue01.json", "a b", "/etc/passwd"}) {
        EXPECT_FALSE(is_sound_name(bad)) << bad;
        // Rendering such a name has to give an error text and no sound, so a caller that skipped
        // is_sound_name still gets a failure it can report.
        SoundResult r = render_sound(kSounds, bad);
        EXPECT_FALSE(r.sound) << bad;
        EXPECT_FALSE(r.error.empty());
    }
    EXPECT_TRUE(is_sound_name("tap_down"));
    // Only the form is judged: underscores, hyphens and digits pass, whether or not the name is
    // one the game uses.
    EXPECT_TRUE(is_sound_name("cue-2"));
}

}  // namespace
}  // namespace rt::synth
