// The audio backend for real: SDL's "disk" audio driver writes what the mixer plays to a file,
// so a sound is checked by its samples. Each test opens and closes SDL's audio itself and puts
// the driver setting back, so other tests find audio as they left it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "runtime/platform/sdl/sdl_audio.h"
#include "tests/support/scratch_dir.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(SDL_WasInit(SDL_INIT_AUDIO)) << "audio was left open by an earlier test";
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        saved_driver_ = driver ? driver : "";
        scratch_ = std::make_unique<rt_test::ScratchDir>();
        dir_ = scratch_->path();
        raw_ = (dir_ / "out.raw").string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", raw_.c_str(), 1);
    }

    void TearDown() override {
        // TearDown runs after the test body's locals are destroyed, so a backend held there has
        // already been closed.
        EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO)) << "the backend left SDL's audio open";
        if (saved_driver_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", saved_driver_.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Turns preloading off whatever the caller passed, so sounds are not made ahead by a worker.
    // Tests that need preloading call SdlAudio::open themselves. On failure this records the error
    // and returns null, so callers must assert on the pointer before using it.
    std::unique_ptr<SdlAudio> open(SdlAudioOptions options = {}) {
        options.preload = false;
        std::string error;
        auto audio = SdlAudio::open(options, &error);
        EXPECT_TRUE(audio) << error;
        return audio;
    }

    // What the device was given: 16-bit samples, as the device was opened with.
    std::vector<int16_t> written() const {
        // If the file does not exist the stream yields no bytes and the result is empty. An odd
        // last byte is dropped, as only whole samples are copied.
        std::ifstream in(raw_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    // Small sounds of the test's own, quick to render even in a sanitizer build.
    SdlAudioOptions own_sounds(SdlAudioOptions options = {}) {
        // The hum sounds across its own loop point: it starts at 1 s, is held until 2.5 s and
        // fades until 2.8 s, so in a loop of 2 s its last 0.8 s falls on the beginning.
        write_sound("hum", R"({"length": 2, "loop": true, "notes": [{"pitch": "C4", "duration": 1.5,
                               "start": 1, "attack": 0.3, "release": 0.3}]})");
        write_sound("blip", R"({"notes": [{"pitch": "C5", "duration": 0.05}]})");
        write_sound("chime", R"({"notes": [{"pitch": "E5", "duration": 1.5}]})");
        options.assets_dir = dir_.string();
        return options;
    }

    // A long sound first in line keeps the worker busy while the test asks for the others.
    SdlAudioOptions slow_first(SdlAudioOptions options) {
        write_sound("a_long", R"({"length": 100, "notes": [{"pitch": "C3", "duration": 99,
                                  "lowpass": 500}]})");
        return options;
    }

    void write_sound(const std::string& name, const std::string& text) {
        fs::create_directories(dir_ / "sounds");
        std::ofstream(dir_ / "sounds" / (name + ".json")) << text;
    }

    // The frames' turns until the clip is made, made a slice at a time; how many it took, or -1
    // past `most`.
    static int frames_until_made(SdlAudio& audio, const std::string& clip, int most = 10000) {
        for (int frames = 1; frames <= most; ++frames) {
            audio.between_frames();
            if (audio.made(clip)) return frames;
        }
        return -1;
    }

    // Widening to int lets -32768 count as 32768, which int16_t cannot hold. An empty vector gives
    // 0, so a check for silence needs its own check that something was written.
    static int loudest(const std::vector<int16_t>& s) {
        int m = 0;
        for (int16_t v : s) m = std::max(m, std::abs(static_cast<int>(v)));
        return m;
    }

    std::string saved_driver_;
    std::unique_ptr<rt_test::ScratchDir> scratch_;
    fs::path dir_;
    std::string raw_;
};

TEST_F(SdlAudioTest, CueReachesTheDevice) {
    {
        auto audio = open();
        ASSERT_TRUE(audio);
        int voice = audio->play("cue05", 1, false);
        EXPECT_GT(voice, 0);
        EXPECT_TRUE(audio->playing(voice));
        SDL_Delay(500);
    }
    std::vector<int16_t> samples = written();
    ASSERT_GT(samples.size(), 44100u / 4) << "the device ran for less than a quarter second";
    // The cue peaks at -6 dBFS: about half of full scale.
    EXPECT_GT(loudest(samples), 8000);
}

TEST_F(SdlAudioTest, MutedWritesSilenceButVoicesStillRun) {
    {
        auto audio = open(own_sounds({.muted = true}));
        ASSERT_TRUE(audio);
        int voice = audio->play("hum", 1, true);
        EXPECT_GT(voice, 0);
        SDL_Delay(400);
        // Muting must not change what callers see: the voice has an id and counts as playing
        // although only zeros reach the device.
        EXPECT_TRUE(audio->playing(voice));
    }
    std::vector<int16_t> samples = written();
    ASSERT_GT(samples.size(), 44100u / 4);
    EXPECT_EQ(loudest(samples), 0);
}

// With a single channel the second sound must reuse the first one's, so an id that named only the
// channel would let stop(first) silence the hum.
TEST_F(SdlAudioTest, StaleVoiceIdsNeverTouchALaterSound) {
    auto audio = open(own_sounds({.channels = 1}));
    ASSERT_TRUE(audio);
    int first = audio->play("blip", 1, false);
    ASSERT_GT(first, 0);
    SDL_Delay(400);  // the blip lasts a tenth of a second
    EXPECT_FALSE(audio->playing(first));
    int second = audio->play("hum", 1, true);  // on the same, only channel
    ASSERT_GT(second, 0);
    EXPECT_NE(second, first);
    // The first voice has ended, so this must do nothing to the hum now on its channel.
    audio->stop(first);
    EXPECT_FALSE(audio->playing(first));
    EXPECT_TRUE(audio->playing(second));
    audio->stop(second);
    EXPECT_FALSE(audio->playing(second));
}

TEST_F(SdlAudioTest, BusyChannelsGiveWayOldestOneShotFirstButNeverALoop) {
    auto audio = open(own_sounds({.channels = 2}));
    ASSERT_TRUE(audio);
    int loop = audio->play("hum", 0.5f, true);
    int cue_a = audio->play("chime", 1, false);
    int cue_b = audio->play("chime", 1, false);
    ASSERT_GT(loop, 0);
    ASSERT_GT(cue_a, 0);
    ASSERT_GT(cue_b, 0);
    EXPECT_TRUE(audio->playing(loop));
    // The loop and cue_a filled both channels. The loop is older, but it may not be displaced, so
    // cue_a gave way to cue_b.
    EXPECT_FALSE(audio->playing(cue_a));
    EXPECT_TRUE(audio->playing(cue_b));
    // Both channels held by loops: nothing gives way and nothing new plays.
    audio->stop(cue_b);
    // Stopping cue_b freed its channel, so this loop finds room without pushing anything out.
    int other_loop = audio->play("hum", 1, true);
    ASSERT_GT(other_loop, 0);
    EXPECT_EQ(audio->play("chime", 1, false), 0);
    EXPECT_TRUE(audio->playing(loop));
    EXPECT_TRUE(audio->playing(other_loop));
}

// Failure to play is reported as voice 0, and playing(0) is false, so callers can keep the
// returned id without checking it first.
TEST_F(SdlAudioTest, BrokenOrUnknownClipsPlayNothing) {
    write_sound("broken", R"({"notes": [{"pitch": "Q9"}]})");
    auto audio = open({.assets_dir = dir_.string()});
    ASSERT_TRUE(audio);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(audio->play("broken", 1, false), 0);
    EXPECT_EQ(audio->play("broken", 1, false), 0);
    EXPECT_EQ(audio->play("nosuch", 1, false), 0);
    EXPECT_EQ(audio->play("../../etc/passwd", 1, false), 0);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("broken.json: /notes/0/pitch"), std::string::npos) << err;
    // The first and last match are the same one, so two attempts at the broken clip produced one
    // message.
    EXPECT_EQ(err.find("broken.json"), err.rfind("broken.json")) << "reported more than once";
    EXPECT_NE(err.find("nosuch.json"), std::string::npos) << err;
    EXPECT_FALSE(audio->playing(0));
}

TEST_F(SdlAudioTest, PreloadRendersEveryRecipe) {
    write_sound("c", "{ broken");
    auto audio = open(own_sounds());
    ASSERT_TRUE(audio);
    ::testing::internal::CaptureStderr();
    // Four recipes are in the folder, and only the three that render are counted. The broken one
    // must not keep the others from being made.
    EXPECT_EQ(audio->preload_all(), 3);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("c.json: parse error"), std::string::npos) << err;
}

// Preloading makes the sounds on a worker: one asked for before it is ready starts when it is,
// and one stopped before then never sounds.
TEST_F(SdlAudioTest, ASoundAskedForBeforeItIsMadeStartsWhenItIs) {
    {
        std::string error;
        auto audio = SdlAudio::open(slow_first(own_sounds({.preload = true})), &error);
        ASSERT_TRUE(audio) << error;
        const int music = audio->play("chime", 1, true);
        // The chime already has a usable id here, though it is still waiting behind the long
        // sound.
        EXPECT_NE(music, 0);
        EXPECT_TRUE(audio->playing(music));
        // The four are a_long, blip, chime and hum. The id given out before the rendering must
        // still be valid afterwards.
        EXPECT_EQ(audio->preload_all(), 4);
        EXPECT_TRUE(audio->playing(music));
        SDL_Delay(400);
        EXPECT_TRUE(audio->playing(music));
        audio->stop(music);
        EXPECT_FALSE(audio->playing(music));
    }
    EXPECT_GT(loudest(written()), 8000);
}

// Held until the first frame is drawn, the worker makes nothing (it keeps every sound it makes
// in the cache folder); a sound asked for meanwhile plays once it is made, and one stopped
// meanwhile never does.
TEST_F(SdlAudioTest, AWorkerHeldUntilTheFirstFrameStillPlaysWhatWasAskedMeanwhile) {
    const fs::path cache = dir_ / "cache";
    fs::create_directories(cache);
    {
        std::string error;
        auto audio = SdlAudio::open(own_sounds({.preload = true,
                                                .cache_dir = cache.string(),
                                                .start_worker_between_frames = true}),
                                    &error);
        ASSERT_TRUE(audio) << error;
        const int chime = audio->play("chime", 1, false);
        const int hum = audio->play("hum", 1, true);
        audio->stop(hum);
        EXPECT_TRUE(audio->playing(chime)) << "waiting for its sound counts as playing";
        EXPECT_FALSE(audio->playing(hum));
        EXPECT_TRUE(fs::is_empty(cache)) << "a sound was made before the first frame";
        audio->between_frames();
        EXPECT_EQ(audio->preload_all(), 3);
        EXPECT_FALSE(fs::is_empty(cache));
        EXPECT_TRUE(audio->playing(chime));
        EXPECT_FALSE(audio->playing(hum));
        SDL_Delay(400);
    }
    EXPECT_GT(loudest(written()), 8000);
}

TEST_F(SdlAudioTest, ClosingSoonSilencesEverythingAndTheEndWaitsForTheDevice) {
    {
        auto audio = open(own_sounds());
        ASSERT_TRUE(audio);
        const int voice = audio->play("hum", 1, true);
        ASSERT_GT(voice, 0);
        SDL_Delay(300);
        // From here on the backend accepts calls but plays nothing: the running voice is gone, a
        // new sound gets 0, and stop or fade_out with the old id must do no harm.
        audio->close_soon();
        EXPECT_FALSE(audio->playing(voice));
        EXPECT_EQ(audio->play("blip", 1, false), 0);
        audio->stop(voice);
        audio->fade_out(voice, 1);
        audio->close_soon();  // a second time changes nothing
    }
    EXPECT_GT(written().size(), 44100u / 8) << "the device played until it was let go";
}

TEST_F(SdlAudioTest, ASoundStoppedBeforeItIsMadeNeverSounds) {
    {
        std::string error;
        auto audio = SdlAudio::open(slow_first(own_sounds({.preload = true})), &error);
        ASSERT_TRUE(audio) << error;
        // Asked for as a loop, so if the stop were lost the chime would still be sounding when the
        // output is checked.
        const int cue = audio->play("chime", 1, true);
        audio->stop(cue);
        EXPECT_FALSE(audio->playing(cue));
        // Gets every sound made, so the chime has its chance to start wrongly before the silence
        // is checked.
        audio->preload_all();
        SDL_Delay(300);
        EXPECT_FALSE(audio->playing(cue));
    }
    EXPECT_EQ(loudest(written()), 0);
}

TEST_F(SdlAudioTest, WithoutAWorkerASoundIsMadeBetweenFramesAndThenSounds) {
    {
        auto audio = open(own_sounds({.make_between_frames = true}));
        ASSERT_TRUE(audio);
        const int chime = audio->play("chime", 1, false);
        EXPECT_TRUE(audio->playing(chime)) << "waiting for its sound counts as playing";
        EXPECT_GT(frames_until_made(*audio, "chime"), 0);
        EXPECT_TRUE(audio->playing(chime));
        SDL_Delay(400);
    }
    EXPECT_GT(loudest(written()), 8000);
}

TEST_F(SdlAudioTest, WithoutAWorkerASoundStoppedBeforeTheFrameEndsNeverSounds) {
    {
        auto audio = open(own_sounds({.make_between_frames = true}));
        ASSERT_TRUE(audio);
        const int chime = audio->play("chime", 1, true);
        audio->stop(chime);
        EXPECT_GT(frames_until_made(*audio, "chime"), 0);
        EXPECT_FALSE(audio->playing(chime));
        SDL_Delay(300);
    }
    EXPECT_EQ(loudest(written()), 0);
}

TEST_F(SdlAudioTest, ADeviceOpenedBetweenFramesIsNotOpenBeforeAndPlaysWhatWasAskedEarlier) {
    {
        auto audio = open(own_sounds({.make_between_frames = true, .open_device_between_frames = true}));
        ASSERT_TRUE(audio);
        const int chime = audio->play("chime", 1, false);
        SDL_Delay(100);
        EXPECT_FALSE(fs::exists(raw_)) << "the device opened before the frames went by";
        EXPECT_GT(frames_until_made(*audio, "chime"), 0);
        EXPECT_TRUE(audio->playing(chime));
        SDL_Delay(400);
    }
    EXPECT_GT(loudest(written()), 8000);
}

// One slice a frame (no time for more): the long sound takes many frames, and a cue asked for
// meanwhile is made before it, within the few frames of its own slices.
TEST_F(SdlAudioTest, BetweenFramesALongSoundIsMadeInSlicesAfterACueAskedLater) {
    auto audio = open(own_sounds({.make_between_frames = true, .making_seconds_a_frame = 0}));
    ASSERT_TRUE(audio);
    const int music = audio->play("hum", 1, true);
    audio->between_frames();
    EXPECT_FALSE(audio->made("hum"));
    audio->play("blip", 1, false);
    const int cue_frames = frames_until_made(*audio, "blip");
    EXPECT_GT(cue_frames, 0);
    EXPECT_FALSE(audio->made("hum")) << "the cue waited for the music";
    const int music_frames = frames_until_made(*audio, "hum");
    // 2 s of stereo in slices of kSliceWork: the notes, the peak, the gain, interleaving and
    // the 16-bit samples each take about 2 s * 44100 / kSliceWork slices.
    EXPECT_GT(music_frames, static_cast<int>(5 * 2 * 44100 / SlicedSounds::kSliceWork) - 1);
    EXPECT_TRUE(audio->playing(music));
}

TEST_F(SdlAudioTest, ABrokenRecipeMadeBetweenFramesIsSilentAndSaidOnce) {
    SdlAudioOptions options = own_sounds({.make_between_frames = true});
    write_sound("broken", R"({"notes": [{"pitch": "H9"}]})");
    {
        auto audio = open(options);
        ASSERT_TRUE(audio);
        ::testing::internal::CaptureStderr();
        audio->play("broken", 1, false);
        audio->between_frames();
        audio->play("broken", 1, false);
        audio->between_frames();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("broken.json"), std::string::npos) << err;
        EXPECT_EQ(err.find("broken.json"), err.rfind("broken.json")) << "said more than once: " << err;
        SDL_Delay(200);
    }
    EXPECT_EQ(loudest(written()), 0);
}

TEST_F(SdlAudioTest, WithoutADeviceTheGameGoesOnSilently) {
    // Overrides the disk driver chosen in SetUp with a name SDL does not know, so opening audio
    // must fail. TearDown restores the setting as usual.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    ::testing::internal::CaptureStderr();
    std::unique_ptr<AudioBackend> audio = make_sdl_audio({.preload = false});
    std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(audio);
    // The caller gets a working object rather than null, so game code needs no special case for a
    // machine without sound.
    EXPECT_TRUE(dynamic_cast<SilentAudio*>(audio.get()));
    EXPECT_EQ(audio->play("cue01", 1, false), 0);
    EXPECT_NE(err.find("no audio device"), std::string::npos) << err;
}

}  // namespace
}  // namespace rt
