#pragma once
// Text textures made with the game's font at the pixel size they are drawn at, so a paragraph
// stays crisp in any window. Glyphs are rendered white and tinted when drawn, so a colour or
// alpha change costs nothing. Fonts (one per point size) and textures (by text, size, wrap width
// and alignment) are cached and bounded. A missing font is told once and draws no text.
//
// With a disk cache, rendered texts and the font's line distance are also kept between runs
// (keyed by the font file's path, size and time, the text and its layout), so a start that shows
// what the last one showed neither reads nor opens the font.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/content/cache_writer.h"
#include "runtime/content/file_cache.h"
#include "runtime/platform/sdl/problem_report.h"
#include "runtime/platform/sdl/sdl_handles.h"

namespace rt::sdl {

enum class TextAlign { Left, Center, Right };
TextAlign parse_align(const std::string& align);

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
};

class TextRenderer {
public:
    TextRenderer(SDL_Renderer* renderer, std::string font_path, ProblemReport& report);
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;
    ~TextRenderer();

    // `text` laid out with lines `line_px` pixels apart, wrapped at `wrap_px` pixels (0: only at
    // line breaks). An empty texture when there is nothing to draw.
    TextTexture get(const std::string& text, float line_px, float wrap_px, TextAlign align);

    // A text a frame is about to draw, as `get` takes it.
    struct Request {
        const std::string* text;
        float line_px, wrap_px;
        TextAlign align;
    };
    // Makes, on a thread of its own, the pictures of these texts that are not made yet (from
    // the disk cache or with the font), while the caller makes other things; `finish_prefetch`
    // makes them textures, so the draws that follow find them. Between the two nothing else
    // may use this renderer: only one thread ever uses the font. Without threads (the
    // browser), the draws make them as usual.
    void start_prefetch(std::vector<Request> requests);
    void finish_prefetch();

    // Keeps rendered texts in this folder between runs; empty keeps none. They are written by a
    // thread of their own, so a frame never waits for the disk.
    void set_disk_cache(std::string dir, std::shared_ptr<CacheUpkeep> upkeep = nullptr);

    // Drops what was not used lately once the caches are over their bounds.
    void end_frame();

    bool font_ok();
    std::size_t size() const { return textures_.size(); }
    int rendered() const { return rendered_; }
    int read_from_disk() const { return read_from_disk_; }
    int fonts_opened() const { return fonts_opened_; }
    // How many texts the prefetch's thread has made ahead of their draws.
    int prefetched() const { return prefetched_count_; }

private:
    struct Key {
        std::string text;
        int points, wrap;
        TextAlign align;
    };
    // What a draw looks a texture up by: the text itself, not a copy of it.
    struct KeyView {
        std::string_view text;
        int points, wrap;
        TextAlign align;
    };
    struct KeyLess {
        using is_transparent = void;
        static KeyView view(const Key& k) { return {k.text, k.points, k.wrap, k.align}; }
        static KeyView view(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const KeyView x = view(a), y = view(b);
            return std::tie(x.text, x.points, x.wrap, x.align) <
                   std::tie(y.text, y.points, y.wrap, y.align);
        }
    };
    // What `get` draws a text at, worked out from what it was asked; nullopt draws nothing.
    std::optional<Key> key_of(const std::string& text, float line_px, float wrap_px,
                              TextAlign align);
    // Tells a problem once, or on the prefetch's thread keeps it for finish_prefetch to tell.
    void tell(const std::string& key, const std::string& message);

    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;
        std::uint64_t last_used = 0;
    };

    TTF_Font* font(int points);
    int points_for(float line_px);
    // The font file's bytes, read once (fonts are opened from them); null when unreadable.
    const std::string* font_bytes();
    bool start_ttf();
    float line_distance_per_point();
    SurfacePtr render(const std::string& text, int points, int wrap, TextAlign align);
    // The text's picture from the disk cache, or made and kept there.
    SurfacePtr cached_render(const std::string& text, int points, int wrap, TextAlign align);
    // What tells this font file from another, without reading it; null when it is not there.
    std::optional<std::string> font_identity() const;
    // Null when the font file is not there to key by.
    std::optional<std::uint64_t> disk_key(std::string_view what);

    SDL_Renderer* renderer_;
    std::string font_path_;
    ProblemReport& report_;
    bool ttf_started_ = false;
    bool ttf_ready_ = false;
    bool font_failed_ = false;
    std::optional<std::string> font_bytes_;
    bool font_unreadable_ = false;
    std::optional<std::uint64_t> font_key_;
    std::unique_ptr<FileCache> disk_;
    std::unique_ptr<CacheWriter> writer_;  // writes into disk_, so it goes first
    float skip_per_point_ = 0;             // the font's line distance in pixels per point
    std::map<int, std::pair<FontPtr, std::uint64_t>> fonts_;
    using Textures = std::map<Key, Entry, KeyLess>;
    // Makes the picture a texture; end() when there is none.
    Textures::iterator keep(const Key& key, SurfacePtr picture);
    Textures textures_;
    std::uint64_t frame_ = 1;
    int rendered_ = 0;
    int read_from_disk_ = 0;
    int fonts_opened_ = 0;
    // The prefetch's thread and what it made: texts and their pictures, and the problems it met.
    std::thread prefetcher_;
    std::vector<std::pair<Key, SurfacePtr>> prefetched_;
    std::vector<std::pair<std::string, std::string>> told_later_;
    bool on_prefetcher_ = false;
    int prefetched_count_ = 0;
};

}  // namespace rt::sdl
