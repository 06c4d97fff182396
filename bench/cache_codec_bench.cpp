// Reading the disk cache's pictures into surfaces, kept raw against kept packed (LZ4, zstd at a
// fast level), and raw into a surface cleared first (how the game read them before), with the
// page cache warm (a start after a start) and cold (each file's pages
// dropped from the page cache before each read, as after a reboot). The pictures are the real
// ones: those the game itself caches drawing the consent screen and the first room at 1280x720,
// each then written again in every codec under its own name and key.
//
// Counters: `pictures` read an iteration, `file_MB` those files take on disk, `resident_pct` the
// share of their pages still in the page cache when a cold read starts (near 0 says the drop
// worked; fadvise cannot drop pages on a file system that keeps files in memory).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "bench/game_fixture.h"
#include "runtime/content/file_cache.h"
#include "runtime/platform/sdl/pixel_file.h"
#include "runtime/platform/sdl/sdl_platform.h"
#include "runtime/platform/sdl/sprite_cache.h"

namespace {

namespace fs = std::filesystem;
using rt::sdl::PixelCodec;

constexpr int kMaxSide = 8192;
constexpr std::size_t kMaxPixels = std::size_t{4096} * 4096;

struct Picture {
    std::string name;
    std::uint64_t key;
};

// A folder of the benchmark's own, on the disk the game's cache would be on (not a memory-backed
// temporary folder, which no read could find cold), removed at exit.
class OwnFolder {
public:
    OwnFolder() {
        std::string pattern = (fs::current_path() / "cache_codec_bench.XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~OwnFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The names and keys of the pictures a folder holds ("NAME-KEY.pcm").
std::vector<Picture> pictures_in(const fs::path& dir) {
    std::vector<Picture> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string stem = e.path().stem().string();
        const std::size_t dash = stem.rfind('-');
        if (e.path().extension() != ".pcm" || dash == std::string::npos) continue;
        out.push_back({stem.substr(0, dash), std::stoull(stem.substr(dash + 1), nullptr, 16)});
    }
    return out;
}

// Draws the scene's first frames at 1280x720 with a sprite cache in `dir`: what the game keeps
// of that screen. The platform's writer has written every file once it is gone.
void cache_what_is_drawn(bench::Game& game, const fs::path& dir) {
    rt::SdlPlatform platform(rt::SdlOptions{.assets_dir = bench::assets_dir(),
                                            .headless = true,
                                            .render_every_frame = true,
                                            .sprite_cache_dir = dir.string()});
    for (int frame = 0; frame < 3; ++frame) {
        game.engine.step(bench::kFrame);
        platform.render(game.engine);
    }
}

const char* codec_name(PixelCodec c) {
    return c == PixelCodec::raw ? "raw" : c == PixelCodec::lz4 ? "lz4" : "zstd";
}

// Every set of pictures in every codec: sets["consent"][codec] is its folder.
struct Sets {
    OwnFolder root;
    std::map<std::string, std::map<PixelCodec, fs::path>> folders;
    std::map<std::string, std::vector<Picture>> pictures;
    std::string error;

    Sets() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (root.path().empty()) {
            error = "cannot make a folder in the working folder";
            return;
        }
        try {
            bench::Game consent(1);
            consent.engine.load_scene_now(game::kConsentScene);
            cache_what_is_drawn(consent, root.path() / "consent");
            bench::Game room(1);
            cache_what_is_drawn(room, root.path() / "room");
        } catch (const std::exception& e) {
            error = e.what();
            return;
        }
        for (const char* set : {"consent", "room"}) {
            const rt::FileCache made((root.path() / set).string());
            pictures[set] = pictures_in(made.dir());
            for (PixelCodec codec : {PixelCodec::raw, PixelCodec::lz4, PixelCodec::zstd}) {
                const fs::path dir = root.path() / (std::string(set) + "-" + codec_name(codec));
                const rt::FileCache kept(dir.string());
                for (const Picture& p : pictures[set]) {
                    rt::sdl::SurfacePtr s =
                        rt::sdl::read_pixel_file(made, p.name, p.key, kMaxSide, kMaxPixels);
                    if (s) kept.write(p.name, p.key, rt::sdl::pixel_file_bytes(*s, codec));
                }
                folders[set][codec] = dir;
            }
        }
    }
};

Sets& sets() {
    static Sets s;
    return s;
}

// Drops the file's pages from the page cache; the share of them still resident after.
double drop_from_page_cache(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    double resident = 0;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size > 0) {
        void* map = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            const long page = ::sysconf(_SC_PAGESIZE);
            const std::size_t pages = (static_cast<std::size_t>(size) + page - 1) / page;
            std::vector<unsigned char> in(pages);
            if (::mincore(map, static_cast<std::size_t>(size), in.data()) == 0) {
                std::size_t n = 0;
                for (unsigned char c : in) n += c & 1;
                resident = static_cast<double>(n) / static_cast<double>(pages);
            }
            ::munmap(map, static_cast<std::size_t>(size));
        }
    }
    ::close(fd);
    return resident;
}

// The yardstick of the raw read: the raw file read as the game read it before, into a surface
// SDL clears first.
rt::sdl::SurfacePtr read_into_cleared_surface(const rt::FileCache& cache, const Picture& p) {
    rt::sdl::SurfacePtr s;
    const bool whole =
        cache.read_into(p.name, p.key, 24, [&](const std::uint8_t* head, std::size_t) {
            std::uint32_t w, h, format;
            std::memcpy(&w, head + 4, 4);
            std::memcpy(&h, head + 8, 4);
            std::memcpy(&format, head + 12, 4);
            s.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32,
                                                   format));
            return s ? static_cast<std::uint8_t*>(s->pixels) : nullptr;
        });
    return whole ? std::move(s) : nullptr;
}

void BM_CachedPictureRead(benchmark::State& state, const std::string& set, PixelCodec codec,
                          bool cold, bool cleared = false) {
    Sets& all = sets();
    if (!all.error.empty()) {
        state.SkipWithError(all.error.c_str());
        return;
    }
    const rt::FileCache cache(all.folders[set][codec].string());
    const std::vector<Picture>& pictures = all.pictures[set];
    std::uintmax_t bytes = 0;
    for (const Picture& p : pictures) bytes += fs::file_size(cache.path_of(p.name, p.key));
    double resident = 0;
    long drops = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            for (const Picture& p : pictures)
                resident += drop_from_page_cache(cache.path_of(p.name, p.key));
            ++drops;
            state.ResumeTiming();
        }
        for (const Picture& p : pictures) {
            rt::sdl::SurfacePtr s =
                cleared ? read_into_cleared_surface(cache, p)
                        : rt::sdl::read_pixel_file(cache, p.name, p.key, kMaxSide, kMaxPixels);
            if (!s) {
                state.SkipWithError(("cannot read " + cache.path_of(p.name, p.key)).c_str());
                return;
            }
            benchmark::DoNotOptimize(s->pixels);
        }
    }
    state.counters["pictures"] = static_cast<double>(pictures.size());
    state.counters["file_MB"] = static_cast<double>(bytes) / (1 << 20);
    if (cold && drops > 0)
        state.counters["resident_pct"] =
            100 * resident / static_cast<double>(drops * static_cast<long>(pictures.size()));
}

const bool registered = [] {
    for (const char* set : {"consent", "room"})
        for (PixelCodec codec : {PixelCodec::raw, PixelCodec::lz4, PixelCodec::zstd})
            for (bool cold : {false, true})
                benchmark::RegisterBenchmark(
                    (std::string("BM_CachedPictureRead/") + set + "/" + codec_name(codec) + "/" +
                     (cold ? "cold" : "warm"))
                        .c_str(),
                    [set = std::string(set), codec, cold](benchmark::State& s) {
                        BM_CachedPictureRead(s, set, codec, cold);
                    })
                    ->Unit(benchmark::kMillisecond);
    for (const char* set : {"consent", "room"})
        for (bool cold : {false, true})
            benchmark::RegisterBenchmark((std::string("BM_CachedPictureRead/") + set +
                                          "/raw_cleared_first/" + (cold ? "cold" : "warm"))
                                             .c_str(),
                                         [set = std::string(set), cold](benchmark::State& s) {
                                             BM_CachedPictureRead(s, set, PixelCodec::raw, cold,
                                                                  true);
                                         })
                ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
