// Cached pictures: read back as they were in every codec, an older format's file is a quiet
// miss, a damaged one is refused naming the file and the place, and either is made again.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "runtime/content/cache_upkeep.h"
#include "runtime/content/file_cache.h"
#include "runtime/platform/sdl/pixel_file.h"
#include "runtime/platform/sdl/sprite_cache.h"
#include "tests/platform/render_fixture.h"
#include "tests/support/scratch_dir.h"

namespace rt::test {
namespace {

namespace fs = std::filesystem;
using sdl::PixelCodec;

// The limits each read below is given. They bite separately: 5000 x 30 is only 150000 pixels but
// has a side over 4096, while 4096 x 4096 passes on its sides and has twice the pixels allowed.
constexpr int kSide = 4096;
constexpr std::size_t kPixels = std::size_t{4096} * 2048;
constexpr std::size_t kFrame = 32;  // the cache file's own header, before the picture's

// Flat colour with shapes on it, as the game's art is; or noise, which no codec can shrink.
sdl::SurfacePtr picture(int w, int h, bool noise) {
    // SDL may pad rows, so each row is found through the pitch and not by w * 4.
    sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    // A fixed seed gives the same noise on each run, so the sizes and pixels compared do not vary.
    std::mt19937 random(7);
    for (int y = 0; y < h; ++y) {
        // The art is a disc of radius w / 3 centred at (w / 2, h / 3), over a ground whose lowest
        // byte rises by one every 16 rows. At 97 rows that is 0xc0 to 0xc6, so long runs stay
        // equal and pack well.
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = noise ? static_cast<std::uint32_t>(random())
                           : ((x - w / 2) * (x - w / 2) + (y - h / 3) * (y - h / 3) < w * w / 9
                                  ? 0xff3366ccu
                                  : 0xfff0e0c0u + static_cast<std::uint32_t>(y / 16));
    }
    return s;
}

// Size and format are compared first, since the row loop trusts both surfaces to have the same
// shape. Only the w * 4 bytes of pixels in a row count: the two pitches may differ, and padding
// holds nothing meaningful.
bool same_pixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
    for (int y = 0; y < a.h; ++y)
        if (std::memcmp(static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch,
                        static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch,
                        static_cast<std::size_t>(a.w) * 4) != 0)
            return false;
    return true;
}

// A cache folder of its own, with what it reports collected in said. Member order matters: files
// needs scratch and upkeep already built, and the callback writes to said, which must outlive
// upkeep. The callback holds this, so the object must not be copied or moved.
struct Cache {
    rt_test::ScratchDir scratch;
    std::vector<std::string> said;
    std::shared_ptr<CacheUpkeep> upkeep =
        std::make_shared<CacheUpkeep>(std::vector<std::string>{}, CacheUpkeep::kDefaultBudget,
                                      [this](const std::string& m) { said.push_back(m); });
    FileCache files{(scratch.path() / "cache").string(), upkeep};
};

TEST(PixelFile, APictureReadsBackAsItWasInEveryCodec) {
    Cache cache;
    for (bool noise : {false, true})
        for (PixelCodec codec : {PixelCodec::raw, PixelCodec::lz4, PixelCodec::zstd}) {
            SCOPED_TRACE(testing::Message() << "codec " << static_cast<int>(codec)
                                            << (noise ? ", noise" : ", flat art"));
            // An odd width: rows of no round size.
            const sdl::SurfacePtr s = picture(301, 97, noise);
            // Every round writes the same name and key, so each also shows that a file is replaced
            // by the next codec's.
            ASSERT_TRUE(cache.files.write("p", 1, sdl::pixel_file_bytes(*s, codec)));
            const sdl::SurfacePtr back = sdl::read_pixel_file(cache.files, "p", 1, kSide, kPixels);
            ASSERT_TRUE(back);
            EXPECT_TRUE(same_pixels(*s, *back));
            // However the source was padded, the surface read back has tight rows: 301 * 4 = 1204
            // bytes.
            EXPECT_EQ(back->pitch, back->w * 4);
            // 116788 bytes of pixels. What is left of the file after the cache's 32-byte header
            // and the picture's own 24 must equal that when raw, and stay under 11678 when packed.
            const std::uintmax_t raw = std::size_t{301} * 97 * 4;
            const std::uintmax_t kept = fs::file_size(cache.files.path_of("p", 1)) - kFrame - 24;
            // Packed where it gains; noise is kept raw rather than grown.
            if (codec != PixelCodec::raw && !noise)
                EXPECT_LT(kept, raw / 10);
            else
                EXPECT_EQ(kept, raw);
        }
    EXPECT_TRUE(cache.said.empty());
}

// A file an older build wrote: width, height and pixel format, then the rows.
std::vector<std::uint8_t> older_format(const SDL_Surface& s) {
    // Three 4-byte words, then rows without padding: a 40 x 30 picture takes 12 + 4800 bytes. No
    // word names a codec or a packed size, and the width stands in the very first one.
    std::vector<std::uint8_t> out(12 + static_cast<std::size_t>(s.w) * s.h * 4);
    const std::uint32_t head[3] = {static_cast<std::uint32_t>(s.w), static_cast<std::uint32_t>(s.h),
                                   s.format->format};
    std::memcpy(out.data(), head, 12);
    for (int y = 0; y < s.h; ++y)
        std::memcpy(out.data() + 12 + static_cast<std::size_t>(y) * s.w * 4,
                    static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch,
                    static_cast<std::size_t>(s.w) * 4);
    return out;
}

TEST(PixelFile, AFileOfAnOlderFormatIsAQuietMiss) {
    Cache cache;
    const sdl::SurfacePtr s = picture(40, 30, false);
    ASSERT_TRUE(cache.files.write("p", 1, older_format(*s)));
    // The miss must leave said empty: an old file is expected after an update, unlike a damaged
    // one, which is reported.
    EXPECT_FALSE(sdl::read_pixel_file(cache.files, "p", 1, kSide, kPixels));
    EXPECT_TRUE(cache.said.empty());
}

// Overwrites one header word in the machine's byte order; at + 4 must not pass the end of b. The
// cases below use these offsets: 4 width, 8 height, 12 pixel format, 16 codec, 20 count of packed
// bytes, with the packed bytes themselves from 24.
void put_u32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}

TEST(PixelFile, ADamagedFileIsRefusedNamingItAndThePlace) {
    // One way to damage a file and the words its refusal must contain. A null payload or file
    // skips that stage. Both are plain function pointers, so the lambdas given for them cannot
    // capture anything.
    struct Case {
        const char* what;
        PixelCodec codec;
        // Changes the picture's bytes before they are written (the checksum then matches them).
        void (*payload)(std::vector<std::uint8_t>&);
        // Changes the file once it is written.
        void (*file)(const std::string& path);
        const char* said;
    };
    const Case cases[] = {
        {"cut short", PixelCodec::lz4, nullptr,
         [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }, "bytes after"},
        {"a byte changed on disk", PixelCodec::lz4, nullptr,
         [](const std::string& p) {
             // Opening for both reading and writing keeps the rest of the file; output alone would
             // empty it. The length stays the same, so only the checksum can tell.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(fs::file_size(p) - 5));
             f.put('\x5a');
         },
         "checksum does not match"},
        {"packed bytes that do not unpack", PixelCodec::lz4,
         [](std::vector<std::uint8_t>& b) {
             // Three bytes go from the end and the count at 20 is corrected to match, so the size
             // check passes and the decoder itself meets the broken stream.
             b.resize(b.size() - 3);
             put_u32(b, 20, static_cast<std::uint32_t>(b.size() - 24));
         },
         nullptr, "do not unpack"},
        {"zstd bytes that do not unpack", PixelCodec::zstd,
         [](std::vector<std::uint8_t>& b) {
             b.resize(b.size() - 3);
             put_u32(b, 20, static_cast<std::uint32_t>(b.size() - 24));
         },
         nullptr, "do not unpack"},
        {"sides past the limit", PixelCodec::lz4,
         [](std::vector<std::uint8_t>& b) { put_u32(b, 4, 5000); }, nullptr,
         "claims 5000 x 30 pixels"},
        {"pixels past the limit", PixelCodec::lz4,
         [](std::vector<std::uint8_t>& b) { put_u32(b, 4, 4096), put_u32(b, 8, 4096); }, nullptr,
         "4096 x 4096 pixels, more than such a picture can be"},
        {"a packed size the file does not hold", PixelCodec::lz4,
         [](std::vector<std::uint8_t>& b) { put_u32(b, 20, static_cast<std::uint32_t>(b.size())); },
         nullptr, "at byte 24"},
        // Nothing after the header for the reader to refuse: the header alone must be.
        {"a header alone, of no codec and vast sides", PixelCodec::lz4,
         [](std::vector<std::uint8_t>& b) {
             // The count of 0 agrees with the empty rest of the file, so nothing is missing by
             // size. The codec is unknown as well, but the message expected is the one about the
             // sides.
             b.resize(24);
             put_u32(b, 4, 0xff000000u), put_u32(b, 16, 7), put_u32(b, 20, 0);
         },
         nullptr, "more than such a picture can be"},
        {"an unknown codec", PixelCodec::lz4,
         [](std::vector<std::uint8_t>& b) { put_u32(b, 16, 9); }, nullptr, "cannot be 40 x 30"},
        {"more packed bytes than the pixels can take", PixelCodec::lz4,
         [](std::vector<std::uint8_t>& b) {
             // 6000 bytes where the pixels take 4800. The count is set to agree, so the refusal
             // comes from comparing it with the picture's size.
             b.resize(24 + 40 * 30 * 5);
             put_u32(b, 20, static_cast<std::uint32_t>(b.size() - 24));
         },
         nullptr, "cannot be 40 x 30"},
        {"raw rows missing", PixelCodec::raw,
         [](std::vector<std::uint8_t>& b) {
             // One row of 160 bytes is dropped, leaving 4640 of 4800, again with a count that
             // agrees with the file.
             b.resize(b.size() - 40 * 4);
             put_u32(b, 20, static_cast<std::uint32_t>(b.size() - 24));
         },
         nullptr, "raw pixels for 40 x 30"},
        {"3-byte pixels", PixelCodec::raw,
         [](std::vector<std::uint8_t>& b) { put_u32(b, 12, SDL_PIXELFORMAT_RGB24); }, nullptr,
         "not one of 4-byte pixels"},
        // Says 4 bytes a pixel, and an indexed type of 255 bits: SDL would make its palette.
        {"a format no picture has", PixelCodec::raw,
         [](std::vector<std::uint8_t>& b) { put_u32(b, 12, 0x1130ff04); }, nullptr,
         "not one of 4-byte pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh cache for each case, so that exactly one message can be expected and none is
        // left from the case before.
        Cache cache;
        const sdl::SurfacePtr s = picture(40, 30, false);
        std::vector<std::uint8_t> bytes = sdl::pixel_file_bytes(*s, c.codec);
        // Done before the write, so the cache's checksum covers the changed bytes and the
        // picture's own checks have to find the fault.
        if (c.payload) c.payload(bytes);
        ASSERT_TRUE(cache.files.write("p", 1, bytes));
        const std::string path = cache.files.path_of("p", 1);
        if (c.file) c.file(path);
        EXPECT_FALSE(sdl::read_pixel_file(cache.files, "p", 1, kSide, kPixels));
        // Must stop the test here on failure, as said[0] is read next.
        ASSERT_EQ(cache.said.size(), 1u);
        EXPECT_NE(cache.said[0].find(path), std::string::npos) << cache.said[0];
        EXPECT_NE(cache.said[0].find(c.said), std::string::npos) << cache.said[0];
    }
}

TEST(PixelFile, AWholeDamagedFolderIsNotListedFileByFile) {
    Cache cache;
    for (int i = 0; i < CacheUpkeep::kDamagedSaid + 3; ++i) {
        std::vector<std::uint8_t> bytes = sdl::pixel_file_bytes(*picture(8, 8, false));
        // A width of 1048576 is far past kSide, so each of these files is refused.
        put_u32(bytes, 4, 1u << 20);
        ASSERT_TRUE(cache.files.write("p" + std::to_string(i), 1, bytes));
        EXPECT_FALSE(sdl::read_pixel_file(cache.files, "p" + std::to_string(i), 1, kSide, kPixels));
    }
    // Three more files are damaged than there are messages: the reports stop at kDamagedSaid, and
    // the last one says that the rest are not listed.
    ASSERT_EQ(cache.said.size(), static_cast<std::size_t>(CacheUpkeep::kDamagedSaid));
    EXPECT_NE(cache.said.back().find("not listed"), std::string::npos);
}

// The sprite cache's own files: one of an older format, then a damaged one, are each made again
// from the picture and replaced, so the start after reads them from disk once more.
TEST(PixelFile, OlderAndDamagedPicturesOnDiskAreMadeAgainAndReplaced) {
    rt_test::ScratchDir scratch;
    const fs::path dir = scratch.path() / "sprites";
    std::vector<std::string> said;
    auto upkeep = std::make_shared<CacheUpkeep>(std::vector<std::string>{dir.string()},
                                                CacheUpkeep::kDefaultBudget,
                                                [&](const std::string& m) { said.push_back(m); });
    // Each call stands for a new start of the program: engine, window and sprite cache are made
    // afresh, and only the folder and upkeep carry over. The disk cache is set before anything is
    // drawn. The counters are copied out because the window is gone on return.
    auto draw = [&](int& rasterised, int& from_disk) {
        Engine engine;
        HeadlessWindow window(640, 360);
        window.platform->sprites().set_disk_cache(dir.string(), upkeep);
        add_camera(engine);
        add_sprite(engine, "halves", "halves.svg", {0, 0, 0}, {3, 3}, 0);
        auto image = window.platform->capture(engine);
        rasterised = window.platform->sprites().rasterised();
        from_disk = window.platform->sprites().read_from_disk();
        return image ? image->pixels : std::vector<sdl::Rgba>{};
    };
    // Also catches a second file left beside the picture. It uses EXPECT and returns an empty path
    // because ASSERT cannot be used in a function that returns a value.
    auto only_file = [&] {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? fs::path() : files[0];
    };
    int rasterised = 0, from_disk = 0;
    const auto first = draw(rasterised, from_disk);
    ASSERT_EQ(rasterised, 1);
    ASSERT_FALSE(first.empty());
    const fs::path kept = only_file();
    const std::uintmax_t packed_size = fs::file_size(kept);

    // The older format in its place, under the same name and key.
    const std::string stem = kept.stem().string();
    // The stem is the name, a dash and the key in hex. The last dash is the one to split at, since
    // a name may hold dashes too: a stem a-b-00ff gives the name a-b and the key 255.
    const std::string name = stem.substr(0, stem.rfind('-'));
    const std::uint64_t key = std::stoull(stem.substr(stem.rfind('-') + 1), nullptr, 16);
    const FileCache files(dir.string());
    {
        // Reading through the name and key just taken apart also proves they lead to the kept
        // file, so the write below lands on it and not beside it.
        const sdl::SurfacePtr s = sdl::read_pixel_file(files, name, key, kSide, kPixels);
        ASSERT_TRUE(s);
        // Packed: flat art takes far less than its pixels.
        EXPECT_LT(packed_size, static_cast<std::uintmax_t>(s->w) * s->h);
        ASSERT_TRUE(files.write(name, key, older_format(*s)));
    }
    // The call fills both counters, so it has to come before the lines that check them.
    EXPECT_EQ(draw(rasterised, from_disk), first);
    EXPECT_EQ(rasterised, 1);
    EXPECT_EQ(from_disk, 0);
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(only_file(), kept);
    EXPECT_EQ(fs::file_size(kept), packed_size);  // written over in the current format

    {
        std::fstream f(kept, std::ios::in | std::ios::out | std::ios::binary);
        // One byte near the end changes and the size does not, so the file still looks whole until
        // it is read.
        f.seekp(static_cast<std::streamoff>(packed_size - 9));
        f.put('\x33');
    }
    EXPECT_EQ(draw(rasterised, from_disk), first);
    EXPECT_EQ(rasterised, 1);
    EXPECT_EQ(from_disk, 0);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(kept.string()), std::string::npos) << said[0];

    // Nothing is drawn anew this time, which shows that the damaged file was replaced on disk and
    // not merely passed over.
    EXPECT_EQ(draw(rasterised, from_disk), first);
    EXPECT_EQ(rasterised, 0);
    EXPECT_EQ(from_disk, 1);
}

}  // namespace
}  // namespace rt::test
