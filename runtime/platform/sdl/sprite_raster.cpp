// An SVG picture's pixels for the sprite cache: read from the disk cache when it keeps them,
// else rasterised (and queued to be kept), the whole picture or only a part of it. A part is
// kept under its own name and key, so it is never taken for the whole picture or another part.
#include <cctype>
#include <optional>
#include <string>

#include <SDL_image.h>

#include "runtime/platform/sdl/pixel_file.h"
#include "runtime/platform/sdl/sprite_cache.h"
#include "runtime/platform/sdl/svg_columns.h"
#include "runtime/platform/sdl/svg_strips.h"

namespace rt::sdl {

namespace {

// Raise it when rasterising changes, so that pictures kept by earlier builds are made again.
constexpr int kRasterVersion = 3;

std::uint64_t raster_key(const std::string& image, const std::string& source, int w, int h) {
    SDL_version v;
    SDL_IMAGE_VERSION(&v);
    const std::string made = "tidyup raster " + std::to_string(kRasterVersion) + " SDL_image " +
                             std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                             std::to_string(v.patch) + " " + image + " " + std::to_string(w) + "x" +
                             std::to_string(h) + "\n";
    return FileCache::hash(source, FileCache::hash(made));
}

std::string raster_name(const std::string& image, int w, int h) {
    std::string name = image;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return name + "-" + std::to_string(w) + "x" + std::to_string(h);
}

// A part of a picture is kept under a name and key of its own: never read as the whole picture,
// nor as another part or the part of another size.
std::string part_text(const SDL_Rect& part) {
    return "-part-" + std::to_string(part.x) + "_" + std::to_string(part.y) + "_" +
           std::to_string(part.w) + "x" + std::to_string(part.h);
}

}  // namespace

void SpriteCache::set_disk_cache(std::string dir, std::shared_ptr<CacheUpkeep> upkeep) {
    writer_.reset();
    disk_ = dir.empty() ? nullptr : std::make_unique<FileCache>(std::move(dir), std::move(upkeep));
    if (disk_) writer_ = std::make_unique<CacheWriter>(*disk_);
}

SurfacePtr SpriteCache::rasterise(const std::string& image, const std::string& source, int width,
                                  int height) {
    const std::uint64_t key = disk_ ? raster_key(image, source, width, height) : 0;
    const std::string name = disk_ ? raster_name(image, width, height) : std::string();
    if (disk_)
        if (SurfacePtr s = read_pixel_file(*disk_, name, key, 2 * kMaxSide,
                                           std::size_t{kMaxSide} * kMaxSide)) {
            ++read_from_disk_;
            return s;
        }
    // The file is kept in memory, so drawing at a new size does not read the disk again. A large
    // picture is rasterised in strips side by side.
    SurfacePtr s = rasterise_svg_in_strips(source, width, height, raster_threads());
    if (!s) return s;
    ++rasterised_;
    if (disk_ && SDL_BYTESPERPIXEL(s->format->format) == 4)
        write_pixel_file(*writer_, name, key, *s);
    return s;
}

bool SpriteCache::rasterise_part(const std::string& source, Loaded& loaded) {
    const std::optional<SvgColumns> picture = SvgColumns::of(source);
    if (!picture) return false;
    const int width = loaded.key.width, height = loaded.key.height;
    const std::optional<SvgRasterSize> size = picture->raster_size(width, height, kMaxSide);
    if (!size) return false;
    SDL_Rect part{};
    const SDL_Rect bounds{0, 0, size->width, size->height};
    if (!SDL_IntersectRect(&loaded.part, &bounds, &part)) return false;
    const std::string& image = loaded.key.path;
    const std::string part_name = part_text(part);
    const std::uint64_t key =
        disk_ ? FileCache::hash(part_name, raster_key(image, source, width, height)) : 0;
    const std::string name = disk_ ? raster_name(image, width, height) + part_name : std::string();
    SurfacePtr s;
    if (disk_) s = read_pixel_file(*disk_, name, key, 2 * kMaxSide,
                                   std::size_t{kMaxSide} * kMaxSide);
    if (s && s->w == part.w && s->h == part.h) {
        ++read_from_disk_;
    } else {
        s = rasterise_svg_part(source, width, height, part, raster_threads());
        if (!s) return false;
        ++rasterised_;
        if (disk_ && SDL_BYTESPERPIXEL(s->format->format) == 4)
            write_pixel_file(*writer_, name, key, *s);
    }
    loaded.surface = std::move(s);
    loaded.picture_width = size->width;
    loaded.picture_height = size->height;
    loaded.shown = part;
    return true;
}

}  // namespace rt::sdl
