#include "runtime/platform/sdl/svg_backdrop_fill.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include <SDL_image.h>

#include "runtime/platform/sdl/svg_columns.h"
#include "runtime/platform/sdl/svg_tags.h"

namespace rt::sdl {

namespace {

// Past this a side is no sprite: the single call decides what to make of it.
constexpr int kMaxSide = 16384;
// An edge this close to a pixel's border counts as on it: the rasteriser's float sums land a
// hair either side.
constexpr double kEdgeSlack = 1e-3;

struct Colour {
    double r, g, b;
};

// The backdrop's colours along one axis of user space: flat when both stops are the same.
struct Fill {
    bool vertical = true;
    double from = 0, to = 1;  // the gradient's ends on its axis, in user units
    double offset0 = 0, offset1 = 1;
    Colour colour0{}, colour1{};

    Colour at(double u) const {
        const double t = (u - from) / (to - from);
        if (t <= offset0) return colour0;
        if (t >= offset1) return colour1;
        const double f = (t - offset0) / (offset1 - offset0);
        return {colour0.r + (colour1.r - colour0.r) * f, colour0.g + (colour1.g - colour0.g) * f,
                colour0.b + (colour1.b - colour0.b) * f};
    }
};

struct Box {
    double x0, y0, x1, y1;
};

// How the root places user space on the picture's pixels (the default, centred and whole).
struct Placement {
    double view_x, view_y, per_unit, shift_x, shift_y, scale;

    double pixel_x(double u) const { return ((u - view_x) * per_unit + shift_x) * scale; }
    double pixel_y(double u) const { return ((u - view_y) * per_unit + shift_y) * scale; }
    double user_x(double px) const { return view_x + (px / scale - shift_x) / per_unit; }
    double user_y(double py) const { return view_y + (py / scale - shift_y) / per_unit; }
};

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t skip_space(std::string_view s, std::size_t at) {
    while (at < s.size() && is_space(s[at])) ++at;
    return at;
}

bool only_attributes(const XmlStartTag& tag, std::initializer_list<std::string_view> names) {
    return std::all_of(tag.attributes.begin(), tag.attributes.end(), [&](const XmlAttribute& a) {
        return std::find(names.begin(), names.end(), a.name) != names.end();
    });
}

std::optional<double> number_of(const XmlStartTag& tag, std::string_view name) {
    const XmlAttribute* a = find_attribute(tag, name);
    return a ? plain_number(a->value) : std::nullopt;
}

bool self_closed(std::string_view s, const XmlStartTag& tag) {
    return tag.end >= 2 && s[tag.end - 2] == '/';
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rgb" only.
std::optional<Colour> hex_colour(std::string_view v) {
    v = trimmed(v);
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 4)) return std::nullopt;
    std::array<int, 3> c{};
    const bool short_form = v.size() == 4;
    for (int i = 0; i < 3; ++i) {
        const int hi = hex_digit(v[short_form ? 1 + i : 1 + 2 * i]);
        const int lo = hex_digit(v[short_form ? 1 + i : 2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        c[i] = hi * 16 + lo;
    }
    return Colour{double(c[0]), double(c[1]), double(c[2])};
}

// One <stop offset=".." stop-color="#.."/> at `at`; `at` moves past it.
std::optional<std::pair<double, Colour>> read_stop(std::string_view s, std::size_t& at) {
    at = skip_space(s, at);
    const std::optional<XmlStartTag> tag = read_start_tag(s, at);
    if (!tag || tag->name != "stop" || !self_closed(s, *tag) ||
        !only_attributes(*tag, {"offset", "stop-color"}))
        return std::nullopt;
    const std::optional<double> offset = number_of(*tag, "offset");
    const XmlAttribute* colour_text = find_attribute(*tag, "stop-color");
    if (!offset || !(*offset >= 0 && *offset <= 1) || !colour_text) return std::nullopt;
    const std::optional<Colour> colour = hex_colour(colour_text->value);
    if (!colour) return std::nullopt;
    at = tag->end;
    return std::pair{*offset, *colour};
}

// The linear gradient named `id` in `defs`: in user space, along one axis, two opaque stops.
std::optional<Fill> gradient_fill(std::string_view defs, std::string_view id) {
    for (std::size_t at = defs.find("<linearGradient"); at != std::string_view::npos;
         at = defs.find("<linearGradient", at + 1)) {
        const std::optional<XmlStartTag> tag = read_start_tag(defs, at);
        if (!tag) return std::nullopt;
        const XmlAttribute* tag_id = find_attribute(*tag, "id");
        if (!tag_id || tag_id->value != id) continue;
        const XmlAttribute* units = find_attribute(*tag, "gradientUnits");
        if (self_closed(defs, *tag) || !units || units->value != "userSpaceOnUse" ||
            !only_attributes(*tag, {"id", "gradientUnits", "x1", "y1", "x2", "y2"}))
            return std::nullopt;
        const auto x1 = number_of(*tag, "x1"), y1 = number_of(*tag, "y1"),
                   x2 = number_of(*tag, "x2"), y2 = number_of(*tag, "y2");
        if (!x1 || !y1 || !x2 || !y2) return std::nullopt;
        Fill fill;
        fill.vertical = *x1 == *x2;
        if (fill.vertical ? *y1 == *y2 : *y1 != *y2) return std::nullopt;
        fill.from = fill.vertical ? *y1 : *x1;
        fill.to = fill.vertical ? *y2 : *x2;
        std::size_t next = tag->end;
        const auto first = read_stop(defs, next);
        if (!first) return std::nullopt;
        std::tie(fill.offset0, fill.colour0) = *first;
        const auto second = read_stop(defs, next);
        if (!second) return std::nullopt;
        std::tie(fill.offset1, fill.colour1) = *second;
        next = skip_space(defs, next);
        if (fill.offset0 > fill.offset1 || !defs.substr(next).starts_with("</linearGradient>"))
            return std::nullopt;
        // The rasteriser looks a gradient's colours up in 256 steps along it: where one step
        // moves a channel by more than a level, its colours and ours part by a few levels.
        const double steps = (fill.offset1 - fill.offset0) * 255;
        const double most_apart = std::max({std::abs(fill.colour1.r - fill.colour0.r),
                                            std::abs(fill.colour1.g - fill.colour0.g),
                                            std::abs(fill.colour1.b - fill.colour0.b)});
        if (most_apart > steps) return std::nullopt;
        return fill;
    }
    return std::nullopt;
}

std::optional<Fill> fill_of(std::string_view value, std::string_view defs) {
    value = trimmed(value);
    if (value.starts_with("url(#") && value.ends_with(")"))
        return gradient_fill(defs, value.substr(5, value.size() - 6));
    const std::optional<Colour> flat = hex_colour(value);
    if (!flat) return std::nullopt;
    Fill fill;
    fill.colour0 = fill.colour1 = *flat;
    return fill;
}

std::optional<Placement> placement_of(const XmlStartTag& root, float scale) {
    const XmlAttribute* view_box = find_attribute(root, "viewBox");
    const auto w = number_of(root, "width"), h = number_of(root, "height");
    const auto tokens = view_box ? four_tokens(view_box->value) : std::nullopt;
    if (!w || !h || !tokens) return std::nullopt;
    const auto vx = plain_number((*tokens)[0]), vy = plain_number((*tokens)[1]),
               vw = plain_number((*tokens)[2]), vh = plain_number((*tokens)[3]);
    if (!vx || !vy || !vw || !vh || !(*vw > 0 && *vh > 0)) return std::nullopt;
    const double per_unit = std::min(*w / *vw, *h / *vh);
    return Placement{*vx,  *vy, per_unit, (*w - *vw * per_unit) / 2, (*h - *vh * per_unit) / 2,
                     scale};
}

// What the picture's first drawn element is, when it is a backdrop this file paints.
struct Backdrop {
    Fill fill;
    Box rect;                    // in user units
    std::string_view fill_text;  // its fill attribute as written
    std::size_t at, end;         // the rect element in the source
};

std::optional<Backdrop> backdrop_of(std::string_view source, std::size_t root_end) {
    std::size_t at = skip_space(source, root_end);
    std::string_view defs;
    if (source.substr(at).starts_with("<defs>")) {
        const std::size_t close = source.find("</defs>", at);
        if (close == std::string_view::npos) return std::nullopt;
        defs = source.substr(at, close - at);
        at = skip_space(source, close + 7);
    }
    const std::optional<XmlStartTag> rect = read_start_tag(source, at);
    if (!rect || rect->name != "rect" || !self_closed(source, *rect) ||
        !only_attributes(*rect, {"x", "y", "width", "height", "fill"}))
        return std::nullopt;
    const auto x = number_of(*rect, "x"), y = number_of(*rect, "y");
    const auto w = number_of(*rect, "width"), h = number_of(*rect, "height");
    const XmlAttribute* fill_text = find_attribute(*rect, "fill");
    if (!x || !y || !w || !h || !(*w > 0 && *h > 0) || !fill_text) return std::nullopt;
    const std::optional<Fill> fill = fill_of(fill_text->value, defs);
    if (!fill) return std::nullopt;
    return Backdrop{*fill, {*x, *y, *x + *w, *y + *h}, fill_text->value, at, rect->end};
}

// The pixels wholly inside the rect, as [x, x + w) x [y, y + h).
SDL_Rect covered_pixels(const Box& rect, const Placement& place, int width, int height) {
    const auto low = [](double edge, int side) {
        return static_cast<int>(std::clamp(std::ceil(edge - kEdgeSlack), 0.0, double(side)));
    };
    const auto high = [](double edge, int side) {
        return static_cast<int>(std::clamp(std::floor(edge + kEdgeSlack), 0.0, double(side)));
    };
    const int x0 = low(place.pixel_x(rect.x0), width), x1 = high(place.pixel_x(rect.x1), width);
    const int y0 = low(place.pixel_y(rect.y0), height), y1 = high(place.pixel_y(rect.y1), height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::string fixed(double v) {
    constexpr std::int64_t kUnit = 1'000'000;
    const std::int64_t parts = std::llround(std::abs(v) * kUnit);
    std::string frac = std::to_string(parts % kUnit);
    frac.insert(0, 6 - frac.size(), '0');
    return (v < 0 && parts ? "-" : "") + std::to_string(parts / kUnit) + "." + frac;
}

std::string rect_text(const Box& b, std::string_view fill) {
    if (!(b.x1 > b.x0 && b.y1 > b.y0)) return "";
    return "<rect x=\"" + fixed(b.x0) + "\" y=\"" + fixed(b.y0) + "\" width=\"" +
           fixed(b.x1 - b.x0) + "\" height=\"" + fixed(b.y1 - b.y0) + "\" fill=\"" +
           std::string(fill) + "\"/>";
}

// The rect's pieces outside the painted pixels, edge pixels it only partly covers included:
// the rasteriser draws those as it always has.
std::string leftover_rects(const Backdrop& b, const Placement& place, const SDL_Rect& painted,
                           int width, int height) {
    const double left = place.user_x(painted.x), right = place.user_x(painted.x + painted.w);
    const double top = place.user_y(painted.y), bottom = place.user_y(painted.y + painted.h);
    const Box& r = b.rect;
    std::string out;
    if (painted.x > 0) out += rect_text({r.x0, r.y0, left, r.y1}, b.fill_text);
    if (painted.x + painted.w < width) out += rect_text({right, r.y0, r.x1, r.y1}, b.fill_text);
    if (painted.y > 0) out += rect_text({left, r.y0, right, top}, b.fill_text);
    if (painted.y + painted.h < height) out += rect_text({left, bottom, right, r.y1}, b.fill_text);
    return out;
}

SurfacePtr rasterise(const std::string& source, int width, int height) {
    if (source.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(source.data(), static_cast<int>(source.size()));
    if (!rw) return nullptr;
    SurfacePtr s(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    return s;
}

Uint32 pixel(const SDL_PixelFormat* format, const Colour& c) {
    const auto level = [](double v) {
        return static_cast<Uint8>(std::clamp(std::lround(v), 0L, 255L));
    };
    return SDL_MapRGBA(format, level(c.r), level(c.g), level(c.b), 255);
}

// The fill over `area` of the picture, sampled at each pixel's centre.
void paint(SDL_Surface& out, const Fill& fill, const Placement& place, const SDL_Rect& area) {
    std::vector<Uint32> row(static_cast<std::size_t>(area.w));
    for (int x = 0; x < area.w && !fill.vertical; ++x)
        row[x] = pixel(out.format, fill.at(place.user_x(area.x + x + 0.5)));
    for (int y = 0; y < area.h; ++y) {
        if (fill.vertical)
            std::fill(row.begin(), row.end(),
                      pixel(out.format, fill.at(place.user_y(area.y + y + 0.5))));
        std::copy(row.begin(), row.end(),
                  reinterpret_cast<Uint32*>(static_cast<Uint8*>(out.pixels) + y * out.pitch));
    }
}

// The rest's pixels laid over the painted fill inside `area`, as SDL blends them.
bool lay_over_fill(SDL_Surface& rest, const Fill& fill, const Placement& place,
                   const SDL_Rect& area) {
    SurfacePtr under(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, rest.format->format));
    if (!under || SDL_MUSTLOCK(under.get())) return false;
    paint(*under, fill, place, area);
    SDL_BlendMode kept = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(&rest, &kept);
    SDL_Rect from = area, to = area;
    bool done = SDL_SetSurfaceBlendMode(&rest, SDL_BLENDMODE_BLEND) == 0 &&
                SDL_BlitSurface(&rest, &from, under.get(), nullptr) == 0 &&
                SDL_SetSurfaceBlendMode(under.get(), SDL_BLENDMODE_NONE) == 0 &&
                SDL_BlitSurface(under.get(), nullptr, &rest, &to) == 0;
    SDL_SetSurfaceBlendMode(&rest, kept);
    return done;
}

Uint32* pixel_at(SDL_Surface& s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch) + x;
}

// The rasteriser gives a transparent pixel the colour of its drawn neighbours, so that a
// stretched picture's edge does not fade through black. The rest was drawn without the backdrop:
// a transparent pixel next to the painted pixels takes their colour, as it would have.
void colour_transparent_edges(SDL_Surface& s, const SDL_Rect& painted) {
    const Uint32 alpha = s.format->Amask;
    const auto take = [&](int x, int y, int from_x, int from_y) {
        Uint32* p = pixel_at(s, x, y);
        if ((*p & alpha) == 0) *p = *pixel_at(s, from_x, from_y) & ~alpha;
    };
    const int right = painted.x + painted.w, bottom = painted.y + painted.h;
    for (int y = painted.y; y < bottom; ++y) {
        if (painted.x > 0) take(painted.x - 1, y, painted.x, y);
        if (right < s.w) take(right, y, right - 1, y);
    }
    for (int x = painted.x; x < right; ++x) {
        if (painted.y > 0) take(x, painted.y - 1, x, painted.y);
        if (bottom < s.h) take(x, bottom, x, bottom - 1);
    }
}

}  // namespace

std::optional<SurfacePtr> rasterise_over_backdrop(std::string_view source, int width, int height) {
    const std::optional<SvgColumns> safe_root = SvgColumns::of(source);
    if (!safe_root) return std::nullopt;
    const std::optional<SvgRasterSize> size = safe_root->raster_size(width, height, kMaxSide);
    const std::size_t root_at = source.find("<svg");
    if (!size || source.substr(0, root_at).find("<!--") != std::string_view::npos)
        return std::nullopt;
    const std::optional<XmlStartTag> root = read_start_tag(source, root_at);
    if (!root || root->name != "svg") return std::nullopt;
    const std::optional<Placement> place = placement_of(*root, size->scale);
    const std::optional<Backdrop> backdrop = backdrop_of(source, root->end);
    if (!place || !backdrop) return std::nullopt;
    // The rasteriser may give a band a column more than its size says: the rect's pieces are
    // planned for a surface that large, and the painted pixels cut to the one it gives.
    const int most_width = size->width + 1, most_height = size->height + 1;
    const SDL_Rect painted = covered_pixels(backdrop->rect, *place, most_width, most_height);
    if (painted.w == 0 || painted.h == 0) return std::nullopt;

    std::string rest(source.substr(0, backdrop->at));
    rest += leftover_rects(*backdrop, *place, painted, most_width, most_height);
    rest += source.substr(backdrop->end);
    SurfacePtr out = rasterise(rest, width, height);
    if (!out) return SurfacePtr();
    const SDL_Rect bounds{0, 0, out->w, out->h};
    SDL_Rect shown{};
    // A surface other than planned: the usual way decides.
    if (out->w > most_width || out->h > most_height || out->format->BytesPerPixel != 4 ||
        SDL_MUSTLOCK(out.get()) || !SDL_IntersectRect(&painted, &bounds, &shown) ||
        !lay_over_fill(*out, backdrop->fill, *place, shown))
        return std::nullopt;
    colour_transparent_edges(*out, shown);
    return out;
}

}  // namespace rt::sdl
