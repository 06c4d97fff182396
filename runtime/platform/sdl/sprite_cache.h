#pragma once
// Textures of the images under assets/. SVG files are rasterised at the pixel size they are
// drawn at, so they stay sharp in any window; sizes are rounded up to steps about 12% apart so
// a scale animation reuses a few textures instead of rasterising every frame. PNG files load
// once at their own size. The cache is bounded: past its budget, the textures least recently
// used (and not used this frame) are dropped. A missing or unreadable file is told once and
// draws as magenta and white checks.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "runtime/platform/sdl/problem_report.h"
#include "runtime/platform/sdl/sdl_handles.h"

namespace rt::sdl {

class SpriteCache {
public:
    static constexpr std::size_t kDefaultBudget = 192u << 20;  // bytes of texture memory
    // An SVG file larger than this draws the placeholder: rasterising a long path takes far
    // longer than its length (our largest picture is 4 KiB).
    static constexpr std::size_t kMaxSvgBytes = 32u << 10;

    SpriteCache(SDL_Renderer* renderer, std::string assets_dir, ProblemReport& report,
                std::size_t budget_bytes = kDefaultBudget);

    // The texture for a sprite drawn at about width x height pixels. `sprite` is an image path
    // under assets/, or with a collection file a name in it. Null when the sprite is empty;
    // the placeholder when the file, the collection or the name cannot be found.
    SDL_Texture* get(const std::string& sprite, const std::string& collection, float width_px,
                     float height_px);
    SDL_Texture* get(const std::string& image, float width_px, float height_px) {
        return get(image, {}, width_px, height_px);
    }
    SDL_Texture* placeholder() { return placeholder_.get(); }

    // Drops textures over the budget; called once a frame after drawing.
    void end_frame();

    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return textures_.size(); }
    int rasterised() const { return rasterised_; }

    // The pixel size an image of `px` pixels is rasterised at.
    static int step_size(float px);

private:
    struct Key {
        std::string path;
        int width, height;  // 0, 0 for an image at its own size
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        TexturePtr texture;
        std::size_t bytes = 0;
        std::uint64_t last_used = 0;
    };

    SDL_Texture* image_texture(const std::string& image, float width_px, float height_px);
    // The image path a collection gives a sprite name, or null (told once).
    const std::string* collection_image(const std::string& sprite, const std::string& collection);
    SurfacePtr load(const std::string& image, int width, int height);
    const std::string* svg_source(const std::string& image);
    void make_placeholder();

    SDL_Renderer* renderer_;
    std::string assets_dir_;
    ProblemReport& report_;
    std::size_t budget_;
    std::map<Key, Entry> textures_;
    std::unordered_map<std::string, std::string> svg_sources_;
    std::set<std::string, std::less<>> broken_;
    TexturePtr placeholder_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    int rasterised_ = 0;
};

bool is_svg(const std::string& path);

}  // namespace rt::sdl
