// Rendered sounds kept between runs: what comes back from the cache is byte for byte what the
// synthesiser makes, and a damaged or stale file is never played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

#include "runtime/content/file_cache.h"
#include "runtime/media/synth/sound_files.h"
#include "runtime/media/synth/sound_worker.h"
#include "runtime/media/synth/wav.h"
#include "tests/support/finishes_within.h"
#include "tests/support/scratch_dir.h"

namespace rt::synth {
namespace {

namespace fs = std::filesystem;

// TIDY_SOURCE_DIR has to be a string literal macro, because the path is joined by placing two
// literals side by side. Recipes are read from here, while the cache goes to the scratch folder.
const std::string kSounds = TIDY_SOURCE_DIR "/assets/sounds";

// Each test gets a fresh fixture and so starts with no cached sound, which is what lets a first
// load be expected to miss. Recipes go in "sounds" and cached files in "cache" under the same
// scratch folder. SetUp creates only "sounds": one test needs the "cache" path free to put a
// regular file there.
class SoundCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_ = std::make_unique<rt_test::ScratchDir>();
        dir_ = scratch_->path();
        fs::create_directories(dir_ / "sounds");
    }
    void TearDown() override {
        // The error_code overload reports a failed removal through ec instead of throwing, so a
        // cleanup problem does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Replaces a recipe of the same name. The temporary stream is flushed and closed at the end of
    // the statement, so a load on the next line reads the complete text.
    void write_recipe(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "sounds" / (name + ".json")) << text;
    }
    std::string sounds() const { return (dir_ / "sounds").string(); }
    std::string cache_dir() const { return (dir_ / "cache").string(); }
    // Throws if the cache folder does not exist, so call it only after a load has stored
    // something. The order of the paths is unspecified.
    std::vector<fs::path> cache_files() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(cache_dir())) files.push_back(e.path());
        return files;
    }

    // The reference to compare against: rendered and encoded directly, with no cache involved. A
    // failed render is recorded as a test failure and gives an empty vector, so the caller carries
    // on without dereferencing an empty optional.
    static std::vector<std::uint8_t> rendered(const std::string& dir, const std::string& name) {
        SoundResult r = render_sound(dir, name);
        EXPECT_TRUE(r.sound) << r.error;
        return r.sound ? encode_wav(*r.sound) : std::vector<std::uint8_t>{};
    }

    std::unique_ptr<rt_test::ScratchDir> scratch_;
    fs::path dir_;
};

// The music and every cue sound as the synthesiser makes them, on the run that renders and
// caches them and on the runs that read them back.
TEST_F(SoundCacheTest, EveryShippedSoundComesBackExactlyAsRendered) {
    const FileCache cache(cache_dir());
    for (const std::string& name : list_sounds(kSounds)) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> reference = rendered(kSounds, name);
        const WavResult first = load_sound_wav(kSounds, name, &cache);
        ASSERT_TRUE(first.wav) << first.error;
        // The bytes alone cannot tell a render from a cache hit, as both must equal the reference.
        // The from_cache flag proves which path each of the two loads took.
        EXPECT_FALSE(first.from_cache);
        EXPECT_TRUE(*first.wav == reference);
        const WavResult again = load_sound_wav(kSounds, name, &cache);
        ASSERT_TRUE(again.wav) << again.error;
        EXPECT_TRUE(again.from_cache);
        EXPECT_TRUE(*again.wav == reference);
    }
}

TEST_F(SoundCacheTest, ADamagedFileIsRenderedAgainAndReplaced) {
    write_recipe("chime", R"({"notes": [{"pitch": "E5", "duration": 0.3}]})");
    const std::vector<std::uint8_t> reference = rendered(sounds(), "chime");
    const FileCache cache(cache_dir());
    ASSERT_TRUE(load_sound_wav(sounds(), "chime", &cache).wav);
    // With exactly one file there, front() is certain to be the chime's. The recipe does not
    // change in this test, so the same path is damaged again in every round.
    ASSERT_EQ(cache_files().size(), 1u);
    const fs::path file = cache_files().front();
    std::ifstream in(file, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), {});

    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // Flips a single bit in the middle and keeps the length, so comparing sizes could not reveal
    // this damage.
    flipped[flipped.size() / 2] ^= 0x40;
    std::string bad_magic = good;
    bad_magic[0] = 'X';
    const Damage damages[] = {
        {"empty", ""},
        {"header only", good.substr(0, 32)},
        {"half written", good.substr(0, good.size() / 2)},
        {"one sample changed", flipped},
        {"not our file", bad_magic},
        {"something appended", good + "junk"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // The temporary stream closes before the load below, which therefore sees all the damaged
        // bytes. Each round overwrites the good file that the previous round's load put back.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << d.bytes;
        const WavResult r = load_sound_wav(sounds(), "chime", &cache);
        ASSERT_TRUE(r.wav) << r.error;
        EXPECT_FALSE(r.from_cache);
        EXPECT_TRUE(*r.wav == reference);
        EXPECT_TRUE(load_sound_wav(sounds(), "chime", &cache).from_cache) << "not replaced";
    }
}

// Files that pass every check of the cache (their checksum is right) and still are not this
// sound: rendered again from the recipe, never played as silence or as noise.
TEST_F(SoundCacheTest, ACachedSoundThatIsNotTheRecipesRenderIsMadeAgain) {
    const std::string text = R"({"notes": [{"pitch": "E5", "duration": 0.05}]})";
    write_recipe("chime", text);
    const std::vector<std::uint8_t> reference = rendered(sounds(), "chime");
    // Copies the reference and overwrites a few bytes at the given offset, leaving the length as
    // it was. The field must fit inside the file, since std::copy checks no bounds.
    auto patched = [&](std::size_t at, std::vector<std::uint8_t> field) {
        std::vector<std::uint8_t> wav = reference;
        std::copy(field.begin(), field.end(), wav.begin() + static_cast<std::ptrdiff_t>(at));
        return wav;
    };
    // The header and samples stay intact and 1,048,576 zero bytes follow, so the sizes stated in
    // the header still describe the original sound.
    std::vector<std::uint8_t> longer = reference;
    longer.resize(reference.size() + (1u << 20), 0);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The patched offsets are fields of the WAV header, stored low byte first: channels at 22,
    // rate at 24, bits per sample at 34. For the rate, 0x22 0x56 reads as 0x5622, which is 22050.
    // The first four cases keep the reference's length, so size alone cannot give them away.
    const Case cases[] = {
        {"at 22050 Hz", patched(24, {0x22, 0x56, 0, 0})},
        {"three channels", patched(22, {3, 0})},
        {"8-bit samples", patched(34, {8, 0})},
        {"no WAV at all", std::vector<std::uint8_t>(reference.size(), 0x55)},
        // The recipe cannot be this long: refused before a byte of it is read.
        {"a megabyte longer than the recipe allows", longer},
    };
    const FileCache cache(cache_dir());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The key comes from the same text that was written as the recipe, so the planted entry
        // counts as current and must be refused for its content. It also displaces the good render
        // left by the previous case.
        ASSERT_TRUE(cache.write("chime", sound_key(text), c.bytes));
        const WavResult r = load_sound_wav(sounds(), "chime", &cache);
        ASSERT_TRUE(r.wav) << r.error;
        EXPECT_FALSE(r.from_cache);
        EXPECT_TRUE(*r.wav == reference);
        const WavResult again = load_sound_wav(sounds(), "chime", &cache);
        EXPECT_TRUE(again.from_cache) << "the good render replaced it";
    }
}

// A pipe as the recipe would block its open for ever, and the game's closing with it;
// /dev/zero would be read for gigabytes before the size limit. Both are refused at once.
TEST_F(SoundCacheTest, APipeOrADeviceAsTheRecipeIsRefusedAtOnce) {
    const std::string recipe = (dir_ / "sounds" / "hum.json").string();
    const FileCache cache(cache_dir());
    struct Case {
        const char* what;
        // Held as a callable so that the pipe or link is made only when its case runs; both share
        // one path. Each call returns 0 on success.
        std::function<int()> make;
    };
    const Case cases[] = {
        {"a pipe", [&] { return ::mkfifo(recipe.c_str(), 0644); }},
        {"/dev/zero", [&] { return ::symlink("/dev/zero", recipe.c_str()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // mkfifo and symlink fail if the path exists, so the previous case's entry must go first.
        // Removing a symlink leaves its target alone, and removing a missing file is no error.
        fs::remove(recipe);
        ASSERT_EQ(c.make(), 0);
        // The load runs under a time limit, so one that blocks on the pipe shows up as an outcome
        // other than "passed".
        const rt_test::Outcome outcome = rt_test::finishes_within(std::chrono::seconds(5), [&] {
            const WavResult r = load_sound_wav(sounds(), "hum", &cache);
            return !r.wav && r.error.find(
                                 "hum.json: cannot read the recipe (is not a regular "
                                 "file") != std::string::npos;
        });
        EXPECT_STREQ(rt_test::to_string(outcome), "passed");
    }
}

TEST_F(SoundCacheTest, AChangedRecipeIsRenderedAfreshAndItsOldFileGoes) {
    write_recipe("blip", R"({"notes": [{"pitch": "C5", "duration": 0.05}]})");
    write_recipe("blip-2", R"({"notes": [{"pitch": "D5", "duration": 0.05}]})");
    const FileCache cache(cache_dir());
    ASSERT_TRUE(load_sound_wav(sounds(), "blip", &cache).wav);
    ASSERT_TRUE(load_sound_wav(sounds(), "blip-2", &cache).wav);
    write_recipe("blip", R"({"notes": [{"pitch": "G5", "duration": 0.05}]})");
    const WavResult changed = load_sound_wav(sounds(), "blip", &cache);
    ASSERT_TRUE(changed.wav);
    EXPECT_FALSE(changed.from_cache);
    EXPECT_TRUE(*changed.wav == rendered(sounds(), "blip"));
    // The new blip's file and blip-2's, which shares its name's start.
    EXPECT_EQ(cache_files().size(), 2u);
    // The count of two would also hold if blip-2's file had gone and the old blip's had stayed.
    // This hit rules that out.
    EXPECT_TRUE(load_sound_wav(sounds(), "blip-2", &cache).from_cache);
}

TEST_F(SoundCacheTest, AFolderThatCannotBeWrittenStillGivesTheSound) {
    write_recipe("blip", R"({"notes": [{"pitch": "C5", "duration": 0.05}]})");
    // A regular file occupies the folder's path, so no cache file can be created beneath it.
    std::ofstream(dir_ / "cache") << "a file where the folder should be";
    const FileCache cache(cache_dir());
    const WavResult r = load_sound_wav(sounds(), "blip", &cache);
    ASSERT_TRUE(r.wav) << r.error;
    EXPECT_TRUE(*r.wav == rendered(sounds(), "blip"));
}

TEST_F(SoundCacheTest, TheWorkerMakesEverySoundOnceBrokenOnesWithTheirMessage) {
    write_recipe("a", R"({"notes": [{"pitch": "C5", "duration": 0.05}]})");
    write_recipe("b", R"({"notes": [{"pitch": "Q9"}]})");
    write_recipe("c", R"({"notes": [{"pitch": "E5", "duration": 0.05}]})");
    std::mutex mutex;
    // A multiset keeps repeats: a sound made twice would give two entries and fail the comparison,
    // where a plain set would hide it.
    std::multiset<std::string> made;
    std::string error;
    {
        // The callback uses the mutex, the names and the error by reference, so all three are
        // declared outside this block and outlive the worker. They are read without the lock only
        // after the block has ended and the worker is destroyed.
        SoundWorker worker(sounds(), FileCache(cache_dir()), list_sounds(sounds()),
                           [&](const std::string& name, WavResult r) {
                               std::lock_guard lock(mutex);
                               made.insert(name);
                               if (!r.wav) error = r.error;
                           });
        worker.hurry("c");
        worker.wait();
        // Asked only after wait(), when "a" is certain to have been made, so the answer does not
        // depend on timing.
        EXPECT_FALSE(worker.hurry("a")) << "a sound already made is not made again";
    }
    EXPECT_EQ(made, (std::multiset<std::string>{"a", "b", "c"}));
    // Only "b" has a bad pitch, so the one error kept is its own; the message must name the recipe
    // file and the first note's pitch.
    EXPECT_NE(error.find("b.json: /notes/0/pitch"), std::string::npos) << error;
}

}  // namespace
}  // namespace rt::synth
