#include "runtime/platform/sdl/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/stat.h>

#include "runtime/content/file_text.h"
#include "runtime/platform/sdl/pixel_file.h"
#include "runtime/script/brief.h"
#include "runtime/script/field_checks.h"

namespace rt::sdl {

namespace {

constexpr int kReferencePoints = 64;
constexpr int kMaxPoints = 512;
constexpr std::size_t kMaxFonts = 12;
constexpr std::size_t kMaxTextures = 256;
constexpr std::size_t kMaxTextPixels = 16u << 20;
constexpr int kMaxTextSide = 16384;
constexpr std::size_t kMaxFontBytes = 32u << 20;
constexpr float kMaxLineDistance = 100;  // pixels per point: no font has lines that far apart
// Raise it when rendering changes, so that texts kept by earlier builds are made again.
constexpr int kTextVersion = 1;

int wrapped_align(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

// Erases the least recently used entries not used in `frame` until `bound` remain.
template <class Map, class LastUsed>
void trim(Map& map, std::size_t bound, std::uint64_t frame, LastUsed last_used) {
    if (map.size() <= bound) return;
    std::vector<typename Map::iterator> old;
    for (auto it = map.begin(); it != map.end(); ++it)
        if (last_used(it->second) != frame) old.push_back(it);
    std::sort(old.begin(), old.end(),
              [&](auto a, auto b) { return last_used(a->second) < last_used(b->second); });
    for (auto it : old) {
        if (map.size() <= bound) break;
        map.erase(it);
    }
}

// The picture of a text is about as large as its one-line width times a line, wrapped or not
// (wrapping wastes the ends of lines: twice that is allowed for it). A line without blanks
// cannot be wrapped at all, so this is what keeps a long one from taking gigabytes.
bool fits_in_memory(TTF_Font* font, const std::string& text, int points) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return true;  // let the layout say why
    const double area = (static_cast<double>(w) + points) * std::max(h, points) * 2.0;
    return area <= static_cast<double>(kMaxTextPixels);
}

}  // namespace

TextAlign parse_align(const std::string& align) {
    if (align == "left") return TextAlign::Left;
    if (align == "right") return TextAlign::Right;
    return TextAlign::Center;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string font_path, ProblemReport& report)
    : renderer_(renderer), font_path_(std::move(font_path)), report_(report) {}

TextRenderer::~TextRenderer() {
    if (prefetcher_.joinable()) prefetcher_.join();
    // Fonts and textures go before the library does; the writer finishes what it was given.
    writer_.reset();
    textures_.clear();
    fonts_.clear();
    if (ttf_ready_) TTF_Quit();
}

void TextRenderer::set_disk_cache(std::string dir, std::shared_ptr<CacheUpkeep> upkeep) {
    writer_.reset();
    disk_ = dir.empty() ? nullptr : std::make_unique<FileCache>(std::move(dir), std::move(upkeep));
    if (disk_) writer_ = std::make_unique<CacheWriter>(*disk_);
}

// Started on the first text that must be rendered: a start whose texts all come from the disk
// cache never needs it.
bool TextRenderer::start_ttf() {
    if (!ttf_started_) {
        ttf_started_ = true;
        ttf_ready_ = TTF_Init() == 0;
        if (!ttf_ready_)
            tell("ttf", std::string("cannot start the font library: ") + TTF_GetError());
    }
    return ttf_ready_;
}

const std::string* TextRenderer::font_bytes() {
    if (font_bytes_) return &*font_bytes_;
    if (font_unreadable_) return nullptr;
    FileText file = read_file_text(font_path_, kMaxFontBytes);
    if (!file.text) {
        font_unreadable_ = true;
        tell("font",
                     font_path_ + ": cannot open the font (" + file.error + "); text is not drawn");
        return nullptr;
    }
    font_bytes_ = std::move(file.text);
    return &*font_bytes_;
}

std::optional<std::string> TextRenderer::font_identity() const {
    struct stat st;
    if (::stat(font_path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return font_path_ + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) +
           "." + std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(st.st_ino);
}

std::optional<std::uint64_t> TextRenderer::disk_key(std::string_view what) {
    // What every text's key starts from, worked out once: the renderer and the font file, by its
    // path, size, time and inode rather than its bytes, so a start whose texts are all kept
    // never reads the font; a font replaced or edited has another time.
    if (!font_key_) {
        const std::optional<std::string> font = font_identity();
        if (!font) return std::nullopt;
        SDL_version v;
        SDL_TTF_VERSION(&v);
        const std::string made = "tidyup text " + std::to_string(kTextVersion) + " SDL_ttf " +
                                 std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                                 std::to_string(v.patch) + "\n";
        font_key_ = FileCache::hash(*font, FileCache::hash(made));
    }
    return FileCache::hash(what, *font_key_);
}

bool TextRenderer::font_ok() {
    if (skip_per_point_ > 0) return true;
    if (font_failed_) return false;
    skip_per_point_ = line_distance_per_point();
    font_failed_ = !(skip_per_point_ > 0);
    return !font_failed_;
}

float TextRenderer::line_distance_per_point() {
    const std::optional<std::uint64_t> key =
        disk_ ? disk_key("line distance") : std::optional<std::uint64_t>();
    if (key)
        if (auto bytes = disk_->read("font-line-distance", *key, 4); bytes && bytes->size() == 4) {
            float kept = 0;
            std::memcpy(&kept, bytes->data(), 4);
            if (kept > 0 && kept < kMaxLineDistance) return kept;
        }
    if (!font_bytes() || !start_ttf()) return 0;
    TTF_Font* f = font(kReferencePoints);
    if (!f) return 0;
    const float distance = static_cast<float>(TTF_FontLineSkip(f)) / kReferencePoints;
    if (key && distance > 0) {
        std::vector<std::uint8_t> bytes(4);
        std::memcpy(bytes.data(), &distance, 4);
        writer_->write("font-line-distance", *key, std::move(bytes));
    }
    return distance;
}

TTF_Font* TextRenderer::font(int points) {
    auto it = fonts_.find(points);
    if (it == fonts_.end()) {
        const std::string* bytes = font_bytes();
        if (!bytes || !start_ttf()) return nullptr;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        FontPtr f(rw ? TTF_OpenFontRW(rw, 1, points) : nullptr);
        if (!f) {
            tell("font", font_path_ + ": cannot open the font (" + TTF_GetError() +
                                     "); text is not drawn");
            return nullptr;
        }
        ++fonts_opened_;
        it = fonts_.emplace(points, std::make_pair(std::move(f), frame_)).first;
    }
    it->second.second = frame_;
    return it->second.first.get();
}

int TextRenderer::points_for(float line_px) {
    const float points = line_px / skip_per_point_;
    if (!(points >= 1)) return 0;  // too small to read, or NaN
    return std::min(static_cast<int>(std::lround(points)), kMaxPoints);
}

std::optional<TextRenderer::Key> TextRenderer::key_of(const std::string& text, float line_px,
                                                       float wrap_px, TextAlign align) {
    if (text.empty() || !font_ok()) return std::nullopt;
    const int points = points_for(line_px);
    if (points <= 0) return std::nullopt;
    if (text.size() > kMaxTextBytes) {
        // Scripts may set any text while the game runs; the loader never lets one this long in.
        tell("text-length", "a text of " + std::to_string(text.size()) +
                                " bytes is longer than the " + std::to_string(kMaxTextBytes) +
                                " drawn; not drawn: \"" + brief_text(text) + "\"");
        return std::nullopt;
    }
    const int wrap = wrap_px > 0 ? std::max(1, static_cast<int>(std::lround(wrap_px))) : 0;
    return Key{text, points, wrap, align};
}

TextTexture TextRenderer::get(const std::string& text, float line_px, float wrap_px,
                              TextAlign align) {
    if (text.empty()) return {};
    const std::optional<Key> key = key_of(text, line_px, wrap_px, align);
    if (!key) return {};
    auto it = textures_.find(*key);
    if (it == textures_.end()) it = keep(*key, cached_render(text, key->points, key->wrap, align));
    if (it == textures_.end()) return {};
    it->second.last_used = frame_;
    return {it->second.texture.get(), it->second.width, it->second.height};
}

TextRenderer::Textures::iterator TextRenderer::keep(const Key& key, SurfacePtr s) {
    if (!s) return textures_.end();
    Entry e;
    e.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    if (!e.texture) return textures_.end();
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
    e.width = s->w;
    e.height = s->h;
    return textures_.emplace(key, std::move(e)).first;
}

void TextRenderer::tell(const std::string& key, const std::string& message) {
    if (on_prefetcher_)
        told_later_.emplace_back(key, message);
    else
        report_.once(key, message);
}

SurfacePtr TextRenderer::render(const std::string& text, int points, int wrap, TextAlign align) {
    TTF_Font* f = font(points);
    if (!f) return nullptr;
    if (!fits_in_memory(f, text, points)) {
        tell("text-area:" + brief_text(text),
                     "text \"" + brief_text(text) + "\" at " + std::to_string(points) +
                         " points would take more than " +
                         std::to_string(kMaxTextPixels / (1 << 20)) + " million pixels; not drawn");
        return nullptr;
    }
    TTF_SetFontWrappedAlign(f, wrapped_align(align));
    SurfacePtr s(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255},
                                                static_cast<Uint32>(wrap)));
    if (!s) {
        tell("text:" + brief_text(text),
                     "cannot lay out text \"" + brief_text(text) + "\": " + TTF_GetError());
        return nullptr;
    }
    ++rendered_;
    return s;
}

SurfacePtr TextRenderer::cached_render(const std::string& text, int points, int wrap,
                                       TextAlign align) {
    if (!disk_) return render(text, points, wrap, align);
    const std::string layout = std::to_string(points) + " " + std::to_string(wrap) + " " +
                               std::to_string(static_cast<int>(align)) + " ";
    const std::optional<std::uint64_t> key = disk_key(layout + text);
    if (!key) return render(text, points, wrap, align);  // the font tells why it is missing
    // One file per text and layout: the name tells them apart, the key tells a stale one.
    char name[40];
    std::snprintf(name, sizeof name, "text-%016llx",
                  static_cast<unsigned long long>(FileCache::hash(layout + text)));
    if (SurfacePtr s = read_pixel_file(*disk_, name, *key, kMaxTextSide, kMaxTextPixels)) {
        ++read_from_disk_;
        return s;
    }
    SurfacePtr s = render(text, points, wrap, align);
    if (s && SDL_BYTESPERPIXEL(s->format->format) == 4)
        writer_->write(name, *key, pixel_file_bytes(*s));
    return s;
}

void TextRenderer::end_frame() {
    trim(textures_, kMaxTextures, frame_, [](const Entry& e) { return e.last_used; });
    trim(fonts_, kMaxFonts, frame_, [](const auto& f) { return f.second; });
    ++frame_;
}

}  // namespace rt::sdl
