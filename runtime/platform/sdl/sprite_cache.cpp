#include "runtime/platform/sdl/sprite_cache.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>
#include <vector>

#include <SDL_image.h>

#include "runtime/content/asset_path.h"
#include "runtime/content/file_text.h"
#include "runtime/media/image_header.h"
#include "runtime/media/sprite_collection.h"
#include "runtime/platform/sdl/geometry_draw.h"
#include "runtime/platform/sdl/texture_ahead.h"
#include "runtime/platform/sdl/usable_cores.h"
#include "runtime/script/field_checks.h"

namespace rt::sdl {

namespace {

constexpr int kMinPixels = 8;
constexpr int kMaxPixels = SpriteCache::kMaxSide;
constexpr float kStep = 1.125f;

// 32-bit pixels, as every rasterised or cached picture has: the alpha bits read straight from
// each word, ten times faster than asking SDL for each pixel's colour (the consent screen's
// backdrop has 1.8 million pixels, and its check came before the first frame).
bool all_opaque_32(const SDL_Surface* s) {
    const Uint32 alpha = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint8*>(s->pixels) + y * s->pitch;
        Uint32 all = alpha;
        for (int x = 0; x < s->w; ++x) {
            Uint32 pixel;
            std::memcpy(&pixel, row + x * 4, 4);
            all &= pixel;
        }
        if ((all & alpha) != alpha) return false;
    }
    return true;
}

bool all_opaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (SDL_MUSTLOCK(s)) return false;
    if (s->format->BytesPerPixel == 4) return all_opaque_32(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
            SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
            if (a != 255) return false;
        }
    }
    return true;
}

SDL_Texture* to_texture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Drawn sizes usually fall between two steps, so the texture is nearly always scaled a little.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace

// Compares the last four characters without regard to case, so "a.SVG" counts too.
bool is_svg(std::string_view path) {
    if (path.size() < 4) return false;
    const std::string_view ext = path.substr(path.size() - 4);
    const char* svg = ".svg";
    for (int i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(ext[i])) != svg[i]) return false;
    return true;
}

int SpriteCache::raster_threads() {
    // One strip a core this process may use: past eight each strip's own share of the work
    // (every strip walks all the picture's rows) leaves little to gain.
    static const int threads = static_cast<int>(std::clamp(usable_cores(), 1u, 8u));
    return threads;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string assets_dir, ProblemReport& report,
                         std::size_t budget_bytes)
    : renderer_(renderer),
      assets_dir_(std::move(assets_dir)),
      report_(report),
      budget_(budget_bytes) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    make_placeholder();
}

std::string SpriteCache::image_path(const std::string& image) const {
    return asset_path(assets_dir_, overlay_dir_, image);
}

int SpriteCache::step_size(float px) {
    // Written as a negated test because every comparison with NaN is false.
    if (!(px > kMinPixels)) return kMinPixels;  // also catches NaN
    float size = kMinPixels;
    while (size < px && size < kMaxPixels) size = std::ceil(size * kStep);
    // Climbs the steps to the first that is not below px: 100 passes 95 and gives 107. The last
    // step can overshoot the limit, hence the final min.
    return std::min(static_cast<int>(size), kMaxPixels);
}

void SpriteCache::make_placeholder() {
    // Magenta and white checks: nobody mistakes them for art.
    constexpr int kSide = 32, kCheck = 8;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32));
    // The placeholder then stays null, and get returns that null for broken images.
    if (!s) return;
    const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
    const Uint32 white = SDL_MapRGBA(s->format, 255, 255, 255, 255);
    for (int y = 0; y < kSide; ++y) {
        // The pitch counts bytes, so the row is found on a byte pointer before it is read as
        // 32-bit pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        // Adding the two check numbers alternates the colours: (0,0) is magenta, (8,0) white,
        // (8,8) magenta again.
        for (int x = 0; x < kSide; ++x) row[x] = ((x / kCheck + y / kCheck) % 2) ? white : magenta;
    }
    placeholder_.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    if (placeholder_) SDL_SetTextureScaleMode(placeholder_.get(), SDL_ScaleModeNearest);
}

SDL_Texture* SpriteCache::get(const std::string& sprite, const std::string& collection,
                              float width_px, float height_px) {
    if (sprite.empty()) return nullptr;
    if (collection.empty()) return image_texture(sprite, width_px, height_px, nullptr).texture;
    const std::string* image = collection_image(sprite, collection);
    return image ? image_texture(*image, width_px, height_px, nullptr).texture : placeholder();
}

SpriteCache::Part SpriteCache::get_part(const std::string& sprite, const std::string& collection,
                                        float width_px, float height_px, const SDL_Rect& needed) {
    if (sprite.empty()) return {};
    const SDL_Rect* part = needed.w > 0 && needed.h > 0 ? &needed : nullptr;
    if (collection.empty()) return image_texture(sprite, width_px, height_px, part);
    const std::string* image = collection_image(sprite, collection);
    return image ? image_texture(*image, width_px, height_px, part) : Part{placeholder()};
}

// The pointer returned leads into the collection's own image list, so it must not be kept past the
// collection.
const std::string* SpriteCache::collection_image(const std::string& sprite,
                                                 const std::string& collection) {
    // The collection itself tells when its file is missing or broken.
    const SpriteCollection* c = SpriteCollections::global().get(collection);
    if (!c) return nullptr;
    const int id = c->id_of(sprite);
    if (id < 0 || c->images[id].empty()) {
        report_.once(collection + "#" + sprite,
                     collection + ": no image for sprite \"" + sprite + "\"");
        return nullptr;
    }
    return &c->images[id];
}

namespace {

// The whole pixels the software renderer fills for a picture this size: each side cut.
int exact_size(float px) {
    if (!(px > 1)) return 1;  // also catches NaN
    return px >= kMaxPixels ? kMaxPixels : static_cast<int>(px);
}

}  // namespace

SpriteCache::KeyView SpriteCache::key_for(const std::string& image, float width_px,
                                          float height_px) const {
    if (!is_svg(image)) return {image, 0, 0};
    if (exact_) return {image, exact_size(width_px), exact_size(height_px)};
    return {image, step_size(width_px), step_size(height_px)};
}

SpriteCache::Textures::iterator SpriteCache::find_made(const std::string& image, float width_px,
                                                      float height_px) {
    if (!is_svg(image)) return textures_.find(KeyView{image, 0, 0});
    auto it = textures_.find(KeyView{image, exact_size(width_px), exact_size(height_px)});
    if (it == textures_.end())
        it = textures_.find(KeyView{image, step_size(width_px), step_size(height_px)});
    return it;
}

namespace {

// How far a draw's pixels may lie from the picture's own: a picture a pixel larger than its box
// is centred on it, and the renderer cuts the corner to whole pixels.
constexpr int kRoundingPad = 2;
// Made around what the first frame shows, so that a few pixels' move needs nothing new.
constexpr int kPartMargin = 16;
// Smaller pictures are made whole: their part would save less than it could cost later.
constexpr long kMinPartPixels = 1L << 19;

SDL_Rect grown_within(const SDL_Rect& r, int by, int width, int height) {
    const int x0 = std::max(0, r.x - by), y0 = std::max(0, r.y - by);
    const int x1 = std::min(width, r.x + r.w + by), y1 = std::min(height, r.y + r.h + by);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool holds(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

bool SpriteCache::serves(const Key& key, const Entry& made, float width_px, float height_px,
                         const SDL_Rect* needed) {
    const bool whole = made.shown.x == 0 && made.shown.y == 0 &&
                       made.shown.w == made.picture_width && made.shown.h == made.picture_height;
    if (whole) return true;
    // A part is drawn 1:1 only: at another size its pixels would be stretched from elsewhere.
    if (!needed || key.width != exact_size(width_px) || key.height != exact_size(height_px))
        return false;
    return holds(made.shown,
                 grown_within(*needed, kRoundingPad, made.picture_width, made.picture_height));
}

SDL_Rect SpriteCache::part_to_make(const KeyView& key, const SDL_Rect& needed) const {
    if (!exact_ || !is_svg(key.path) || needed.w <= 0 || needed.h <= 0) return {};
    const long whole = static_cast<long>(key.width) * key.height;
    if (whole < kMinPartPixels) return {};
    const SDL_Rect part = grown_within(needed, kPartMargin, key.width, key.height);
    // Most of the picture shows: the rest is not worth a second making later.
    if (4L * part.w * part.h > 3 * whole) return {};
    return part;
}

void SpriteCache::drop(Textures::iterator it) {
    bytes_ -= it->second.bytes;
    opaque_.erase(it->second.texture.get());
    readable_.erase(it->second.texture.get());
    textures_.erase(it);
    ++dropped_;
}

bool SpriteCache::may_load(const std::string& image) {
    if (!broken_.empty() && broken_.count(image)) return false;
    // Scripts and collections name images too: none of them may reach outside the assets.
    // Checked when an image is first loaded, so a steady frame does no path work.
    if (std::string why = asset_path_problem(image); !why.empty()) {
        report_.once(image, why + "; drawing a placeholder");
        // Remembering the path here lets later calls stop at the first test.
        broken_.insert(image);
        return false;
    }
    return true;
}

SpriteCache::Part SpriteCache::image_texture(const std::string& image, float width_px,
                                             float height_px, const SDL_Rect* needed) {
    if (!broken_.empty() && broken_.count(image)) return {placeholder()};
    Key key;
    SDL_Rect part{};
    if (auto made = find_made(image, width_px, height_px); made != textures_.end()) {
        if (serves(made->first, made->second, width_px, height_px, needed)) {
            made->second.last_used = frame_;
            return part_of(made->second);
        }
        // The draw shows more than the part made: the whole picture now, before this frame
        // draws it, at the part's size so the pixels already shown stay as they were.
        key = made->first;
        drop(made);
    } else {
        if (!may_load(image)) return {placeholder()};
        const KeyView k = key_for(image, width_px, height_px);
        if (needed) part = part_to_make(k, *needed);
        key = Key{image, k.width, k.height};
    }
    const std::string* svg = is_svg(image) ? svg_source(image) : nullptr;
    if (is_svg(image) && !svg) {
        Loaded failed{std::move(key)};
        failed.error = SDL_GetError();
        return keep(std::move(failed));
    }
    return keep(load_picture(std::move(key), svg, part));
}

SpriteCache::Loaded SpriteCache::load_picture(Key key, const std::string* svg, SDL_Rect part) {
    Loaded loaded{std::move(key), part};
    const bool made_part = part.w > 0 && svg && svg->find("<svg") != std::string::npos &&
                           rasterise_part(*svg, loaded);
    if (!made_part)
        loaded.surface = load(loaded.key.path, svg, loaded.key.width, loaded.key.height);
    if (!loaded.surface) {
        loaded.error = SDL_GetError();
        return loaded;
    }
    loaded.opaque = all_opaque(loaded.surface.get());
    if (!made_part) {
        loaded.picture_width = loaded.surface->w;
        loaded.picture_height = loaded.surface->h;
        loaded.shown = {0, 0, loaded.surface->w, loaded.surface->h};
    }
    return loaded;
}

SpriteCache::Part SpriteCache::keep(Loaded loaded, TexturePtr ahead) {
    const std::string& image = loaded.key.path;
    SDL_Texture* texture = fill_texture_ahead(ahead, loaded.surface.get());
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else if (loaded.surface) {
        texture = to_texture(renderer_, loaded.surface.get());
    }
    if (!texture) {
        report_.once(image, image_path(image) + ": cannot read image (" +
                                (loaded.surface ? SDL_GetError() : loaded.error.c_str()) +
                                "); drawing a placeholder");
        broken_.insert(image);
        return {placeholder()};
    }
    if (loaded.opaque) opaque_.insert(texture);
    Entry e;
    e.texture.reset(texture);
    e.bytes = static_cast<std::size_t>(loaded.surface->w) * loaded.surface->h * 4;
    e.last_used = frame_;
    e.picture_width = loaded.picture_width;
    e.picture_height = loaded.picture_height;
    e.shown = loaded.shown;
    bytes_ += e.bytes;
    const Part part = part_of(e);
    textures_.emplace(std::move(loaded.key), std::move(e));
    return part;
}

const std::string* SpriteCache::svg_source(const std::string& image) {
    auto it = svg_sources_.find(image);
    if (it != svg_sources_.end()) return &it->second;
    // Rasterising grows much faster than the path: a bound on the file bounds the frame.
    FileText file = read_file_text(image_path(image), kMaxSvgBytes);
    if (!file.text) {
        SDL_SetError("%s", file.error.c_str());
        return nullptr;
    }
    return &(svg_sources_[image] = std::move(*file.text));
}

SurfacePtr SpriteCache::load_bitmap(const std::string& image) {
    // Read here rather than by the image library: a pipe in its place must not block, and a file
    // that claims a huge size must not reach the decoder.
    FileText file = read_file_text(image_path(image), kMaxBitmapBytes);
    if (!file.text) {
        SDL_SetError("%s", file.error.c_str());
        return nullptr;
    }
    if (std::string why = image_size_problem(*file.text); !why.empty()) {
        SDL_SetError("%s", why.c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(file.text->data(), static_cast<int>(file.text->size()));
    return SurfacePtr(rw ? IMG_Load_RW(rw, 1) : nullptr);
}

SurfacePtr SpriteCache::load(const std::string& image, const std::string* svg, int width,
                             int height) {
    if (!is_svg(image)) return load_bitmap(image);
    // SDL_image loses a little memory on a file it cannot parse, so text that is plainly no
    // SVG never reaches it.
    if (svg->find("<svg") == std::string::npos) {
        SDL_SetError("not an SVG file");
        return nullptr;
    }
    return rasterise(image, *svg, width, height);
}

SDL_Texture* SpriteCache::readable(SDL_Texture* texture) {
    if (!texture || !software_) return texture;
    auto it = readable_.find(texture);
    if (it == readable_.end()) it = readable_.emplace(texture, readable_copy(renderer_, texture)).first;
    return it->second ? it->second.get() : texture;
}

void SpriteCache::end_frame() {
    if (bytes_ > budget_) {
        std::vector<decltype(textures_)::iterator> old;
        for (auto it = textures_.begin(); it != textures_.end(); ++it)
            if (it->second.last_used != frame_) old.push_back(it);
        std::sort(old.begin(), old.end(),
                  [](auto a, auto b) { return a->second.last_used < b->second.last_used; });
        for (auto it : old) {
            if (bytes_ <= budget_) break;
            drop(it);
        }
    }
    exact_ = false;
    ++frame_;
}

}  // namespace rt::sdl
