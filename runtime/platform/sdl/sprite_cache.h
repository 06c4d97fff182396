#pragma once
// Textures of the images under assets/. SVG files are rasterised at the pixel size they are
// drawn at, so they stay sharp in any window; sizes are rounded up to steps about 12% apart so
// a scale animation reuses a few textures instead of rasterising every frame. Only the pictures
// a scene's first frame draws (`exact_sizes_for_this_frame`) are made at exactly their drawn
// size, whole pixels, so that frame and every still one after it copies them 1:1 rather than
// stretching them, and the cache's files are no larger than the screen needs. PNG files load
// once at their own size. The cache is bounded: past its budget, the textures least recently
// used (and not used this frame) are dropped. A missing or unreadable file is told once and
// draws as magenta and white checks.
//
// A large picture that a scene's first frame shows only a piece of (a backdrop drawn beyond the
// view for wider windows) is made only there, a little more around it: fewer pixels to
// rasterise, read and copy before the first frame. A draw that needs more of it than was made
// (a wider window, a camera move) makes the whole picture before it draws, at the same size, so
// nothing ever shows a hole.
//
// With a disk cache, rasterised SVG images are also kept between runs (keyed by the file's text
// and the size), so a start draws its first frame without rasterising what it drew last time.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/content/cache_writer.h"
#include "runtime/content/file_cache.h"
#include "runtime/platform/sdl/problem_report.h"
#include "runtime/platform/sdl/sdl_handles.h"

namespace rt::sdl {

class SpriteCache {
public:
    static constexpr std::size_t kDefaultBudget = 192u << 20;  // bytes of texture memory
    // An SVG file larger than this draws the placeholder: rasterising a long path takes far
    // longer than its length (our largest picture is 4 KiB).
    static constexpr std::size_t kMaxSvgBytes = 32u << 10;
    // A PNG (or other bitmap) file: more than any picture the game draws needs.
    static constexpr std::size_t kMaxBitmapBytes = 64u << 20;

    SpriteCache(SDL_Renderer* renderer, std::string assets_dir, ProblemReport& report,
                std::size_t budget_bytes = kDefaultBudget);
    // A folder searched before the assets folder for every image (content/asset_path.h).
    void set_overlay_dir(std::string dir) { overlay_dir_ = std::move(dir); }

    // The texture for a sprite drawn at about width x height pixels. `sprite` is an image path
    // under assets/, or with a collection file a name in it. Null when the sprite is empty;
    // the placeholder when the file, the collection or the name cannot be found.
    SDL_Texture* get(const std::string& sprite, const std::string& collection, float width_px,
                     float height_px);
    SDL_Texture* get(const std::string& image, float width_px, float height_px) {
        return get(image, {}, width_px, height_px);
    }
    SDL_Texture* placeholder() { return placeholder_.get(); }

    // A texture and which of its picture's pixels it holds.
    struct Part {
        SDL_Texture* texture = nullptr;
        int picture_width = 0, picture_height = 0;  // the whole picture's pixels
        SDL_Rect shown{};  // the picture's pixels the texture holds; the whole for most
        bool whole() const {
            return shown.x == 0 && shown.y == 0 && shown.w == picture_width &&
                   shown.h == picture_height;
        }
    };
    // `get` for an upright draw that shows only `needed` of its box (pixels from the box's
    // top-left corner, as wide as the draw): the texture may hold just a part of the picture,
    // never less than `needed`. An empty `needed` asks for the whole picture.
    Part get_part(const std::string& sprite, const std::string& collection, float width_px,
                  float height_px, const SDL_Rect& needed);
    // With the software renderer, a copy of one of the cache's textures whose pixels our own
    // triangles can read (geometry_draw.h), made once and dropped with it; the plain textures
    // stay as they are, being faster to copy. Elsewhere, or when no copy can be made, the
    // texture itself.
    SDL_Texture* readable(SDL_Texture* texture);
    // Whether every pixel of the texture is opaque: drawn at full alpha it needs no blending,
    // which the software renderer does many times faster.
    bool opaque(SDL_Texture* texture) const { return opaque_.count(texture) > 0; }

    // A picture a frame is about to draw, as `get` takes it.
    struct Request {
        const std::string* sprite;
        const std::string* collection;  // null or empty for an image path
        float width_px, height_px;
        // What the draw shows of its box, as `get_part` takes it; empty for all of it.
        SDL_Rect needed{};
    };
    // Loads or rasterises side by side, on worker threads, the textures these draws need and
    // the cache lacks, so a frame that shows many new pictures (a scene's first) waits for the
    // slowest of them rather than for all in turn. `meanwhile` runs on this thread while the
    // workers work. Where there are no threads, just runs `meanwhile`: the draws load as usual.
    template <class Meanwhile>
    void prefetch(const std::vector<Request>& requests, Meanwhile&& meanwhile) {
        start_prefetch(requests);
        meanwhile();
        finish_prefetch();
    }

    // Until end_frame, pictures made for a draw (or a prefetch) are made at exactly the whole
    // pixels asked for rather than at a step: for a scene's first frame, whose pictures mostly
    // stay as they are. A draw finds a picture at its exact size before one at its step.
    void exact_sizes_for_this_frame() { exact_ = true; }

    // Keeps rasterised images in this folder between runs; empty keeps none.
    void set_disk_cache(std::string dir, std::shared_ptr<CacheUpkeep> upkeep = nullptr);

    // Drops textures over the budget; called once a frame after drawing.
    void end_frame();

    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return textures_.size(); }
    int rasterised() const { return rasterised_; }
    int read_from_disk() const { return read_from_disk_; }
    // How many pictures workers have made ahead of their frame.
    int prefetched() const { return prefetched_count_; }
    // How many textures have been destroyed since the start: another texture may take the
    // address of one.
    std::uint64_t dropped() const { return dropped_; }

    // The pixel size an image of `px` pixels is rasterised at.
    static int step_size(float px);
    // The longest side a picture is made at.
    static constexpr int kMaxSide = 4096;

private:
    struct Key {
        std::string path;
        int width, height;  // 0, 0 for an image at its own size
    };
    // What a draw looks a texture up by: the sprite's own path, not a copy of it.
    struct KeyView {
        std::string_view path;
        int width, height;
    };
    struct KeyLess {
        using is_transparent = void;
        static KeyView view(const Key& k) { return {k.path, k.width, k.height}; }
        static KeyView view(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const KeyView x = view(a), y = view(b);
            return std::tie(x.path, x.width, x.height) < std::tie(y.path, y.width, y.height);
        }
    };
    struct Entry {
        TexturePtr texture;
        std::size_t bytes = 0;
        std::uint64_t last_used = 0;
        int picture_width = 0, picture_height = 0;
        SDL_Rect shown{};
    };
    using Textures = std::map<Key, Entry, KeyLess>;

    // An image's pixels as a worker makes them, ready for a texture on the drawing thread.
    struct Loaded {
        Key key;
        SDL_Rect part{};  // of the picture asked for; empty for the whole
        SurfacePtr surface;
        bool opaque = false;
        std::string error;  // why there is no surface
        // What the surface holds: the whole picture unless a part was made.
        int picture_width = 0, picture_height = 0;
        SDL_Rect shown{};
    };

    // `needed` null for the whole picture.
    Part image_texture(const std::string& image, float width_px, float height_px,
                       const SDL_Rect* needed);
    // Whether the texture made can serve a draw of this size that shows `needed` of its box.
    static bool serves(const Key& key, const Entry& made, float width_px, float height_px,
                       const SDL_Rect* needed);
    // The part of a picture to make for a draw that shows `needed` of it; empty for the whole.
    SDL_Rect part_to_make(const KeyView& key, const SDL_Rect& needed) const;
    void drop(Textures::iterator it);
    Part part_of(const Entry& e) const {
        return {e.texture.get(), e.picture_width, e.picture_height, e.shown};
    }
    // The key a picture missing from the cache is made under: its step, or this frame its
    // exact size.
    KeyView key_for(const std::string& image, float width_px, float height_px) const;
    // The texture already made for a draw of this size: at exactly its size, else at its step.
    Textures::iterator find_made(const std::string& image, float width_px, float height_px);
    // The image's path as a texture may be made for it, or null when it draws the placeholder
    // (told once): outside the assets, or broken before.
    bool may_load(const std::string& image);
    // Makes the loaded picture a texture, into `ahead` when that was made for it.
    Part keep(Loaded loaded, TexturePtr ahead = nullptr);
    void start_prefetch(const std::vector<Request>& requests);
    void finish_prefetch();
    // The image path a collection gives a sprite name, or null (told once).
    const std::string* collection_image(const std::string& sprite, const std::string& collection);
    // Safe on a worker thread once the image's SVG text has been read (`svg_source`).
    SurfacePtr load(const std::string& image, const std::string* svg, int width, int height);
    SurfacePtr load_bitmap(const std::string& image);
    SurfacePtr rasterise(const std::string& image, const std::string& source, int width,
                         int height);
    // Only `loaded.part` of the picture into `loaded`; false when it cannot be cut.
    bool rasterise_part(const std::string& source, Loaded& loaded);
    Loaded load_picture(Key key, const std::string* svg, SDL_Rect part = {});
    const std::string* svg_source(const std::string& image);
    void make_placeholder();
    // The strips a large picture is rasterised in, side by side.
    static int raster_threads();

    SDL_Renderer* renderer_;
    std::string assets_dir_;
    std::string overlay_dir_;
    std::string image_path(const std::string& image) const;
    ProblemReport& report_;
    std::size_t budget_;
    Textures textures_;
    std::unordered_map<std::string, std::string> svg_sources_;
    std::set<std::string, std::less<>> broken_;
    TexturePtr placeholder_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    std::atomic<int> rasterised_ = 0;
    std::atomic<int> read_from_disk_ = 0;
    std::vector<Loaded> prefetched_;
    int prefetched_count_ = 0;
    struct ToMake {
        Key key;
        const std::string* svg;
        SDL_Rect part;  // empty for the whole
    };
    std::vector<ToMake> to_prefetch_;
    std::vector<std::thread> workers_;
    // The prefetched pictures the workers have made and the drawing thread has not kept yet.
    std::mutex ready_mutex_;
    std::condition_variable ready_changed_;
    std::vector<std::size_t> ready_;
    std::size_t workers_done_ = 0;
    std::unique_ptr<FileCache> disk_;
    std::unique_ptr<CacheWriter> writer_;  // writes into disk_, so it goes first
    std::unordered_set<SDL_Texture*> opaque_;
    std::unordered_map<SDL_Texture*, TexturePtr> readable_;
    bool software_ = false;
    bool exact_ = false;
    std::uint64_t dropped_ = 0;
};

bool is_svg(std::string_view path);

}  // namespace rt::sdl
