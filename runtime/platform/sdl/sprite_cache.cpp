#include "runtime/platform/sdl/sprite_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL_image.h>

#include "runtime/content/file_text.h"
#include "runtime/media/sprite_collection.h"
#include "runtime/script/field_checks.h"

namespace rt::sdl {

namespace {

constexpr int kMinPixels = 8;
constexpr int kMaxPixels = 4096;
constexpr float kStep = 1.125f;

SDL_Texture* to_texture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace

bool is_svg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string assets_dir, ProblemReport& report,
                         std::size_t budget_bytes)
    : renderer_(renderer),
      assets_dir_(std::move(assets_dir)),
      report_(report),
      budget_(budget_bytes) {
    make_placeholder();
}

int SpriteCache::step_size(float px) {
    if (!(px > kMinPixels)) return kMinPixels;  // also catches NaN
    float size = kMinPixels;
    while (size < px && size < kMaxPixels) size = std::ceil(size * kStep);
    return std::min(static_cast<int>(size), kMaxPixels);
}

void SpriteCache::make_placeholder() {
    // Magenta and white checks: nobody mistakes them for art.
    constexpr int kSide = 32, kCheck = 8;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return;
    const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
    const Uint32 white = SDL_MapRGBA(s->format, 255, 255, 255, 255);
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSide; ++x) row[x] = ((x / kCheck + y / kCheck) % 2) ? white : magenta;
    }
    placeholder_.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    if (placeholder_) SDL_SetTextureScaleMode(placeholder_.get(), SDL_ScaleModeNearest);
}

SDL_Texture* SpriteCache::get(const std::string& sprite, const std::string& collection,
                              float width_px, float height_px) {
    if (sprite.empty()) return nullptr;
    if (collection.empty()) return image_texture(sprite, width_px, height_px);
    const std::string* image = collection_image(sprite, collection);
    return image ? image_texture(*image, width_px, height_px) : placeholder();
}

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

SDL_Texture* SpriteCache::image_texture(const std::string& image, float width_px, float height_px) {
    if (broken_.count(image)) return placeholder();
    // Scripts and collections name images too: none of them may reach outside the assets.
    if (std::string why = asset_path_problem(image); !why.empty()) {
        report_.once(image, why + "; drawing a placeholder");
        broken_.insert(image);
        return placeholder();
    }
    Key key{image, 0, 0};
    if (is_svg(image)) key = {image, step_size(width_px), step_size(height_px)};
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        SurfacePtr surface = load(image, key.width, key.height);
        SDL_Texture* texture = surface ? to_texture(renderer_, surface.get()) : nullptr;
        if (!texture) {
            report_.once(image, assets_dir_ + "/" + image + ": cannot read image (" +
                                    SDL_GetError() + "); drawing a placeholder");
            broken_.insert(image);
            return placeholder();
        }
        Entry e;
        e.texture.reset(texture);
        e.bytes = static_cast<std::size_t>(surface->w) * surface->h * 4;
        bytes_ += e.bytes;
        it = textures_.emplace(std::move(key), std::move(e)).first;
    }
    it->second.last_used = frame_;
    return it->second.texture.get();
}

const std::string* SpriteCache::svg_source(const std::string& image) {
    auto it = svg_sources_.find(image);
    if (it != svg_sources_.end()) return &it->second;
    // Rasterising grows much faster than the path: a bound on the file bounds the frame.
    FileText file = read_file_text(assets_dir_ + "/" + image, kMaxSvgBytes);
    if (!file.text) {
        SDL_SetError("%s", file.error.c_str());
        return nullptr;
    }
    return &(svg_sources_[image] = std::move(*file.text));
}

SurfacePtr SpriteCache::load(const std::string& image, int width, int height) {
    const std::string path = assets_dir_ + "/" + image;
    if (!is_svg(image)) return SurfacePtr(IMG_Load(path.c_str()));
    const std::string* source = svg_source(image);
    if (!source) return nullptr;
    // SDL_image loses a little memory on a file it cannot parse, so text that is plainly no
    // SVG never reaches it.
    if (source->find("<svg") == std::string::npos) {
        SDL_SetError("not an SVG file");
        return nullptr;
    }
    // The file is kept in memory, so drawing at a new size does not read the disk again.
    SDL_RWops* rw = SDL_RWFromConstMem(source->data(), static_cast<int>(source->size()));
    if (!rw) return nullptr;
    SurfacePtr s(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    if (s) ++rasterised_;
    return s;
}

void SpriteCache::end_frame() {
    if (bytes_ > budget_) {
        std::vector<std::map<Key, Entry>::iterator> old;
        for (auto it = textures_.begin(); it != textures_.end(); ++it)
            if (it->second.last_used != frame_) old.push_back(it);
        std::sort(old.begin(), old.end(),
                  [](auto a, auto b) { return a->second.last_used < b->second.last_used; });
        for (auto it : old) {
            if (bytes_ <= budget_) break;
            bytes_ -= it->second.bytes;
            textures_.erase(it);
        }
    }
    ++frame_;
}

}  // namespace rt::sdl
