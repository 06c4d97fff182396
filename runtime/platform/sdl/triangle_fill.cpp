/*
 * Rasterises indexed triangles into 32-bit pixels in memory. fill_triangles clips to the target
 * and passes each index triple to one Triangle, whose draw sets up three integer edge functions
 * and a plane per attribute. Each pixel row is narrowed to its covered span, which row or
 * textured_row shades and blend writes. draw stores the triangle's colour in the object for those
 * methods, so it has to run first. layout_of turns SDL channel masks into the shifts used to read
 * and write pixels.
 */
#include "runtime/platform/sdl/triangle_fill.h"

#include <algorithm>
#include <cmath>

namespace rt::sdl {

namespace {

// Positions are held in 1/256 pixel, so edges shared by two triangles round alike in both.
constexpr int kSubBits = 8;
constexpr std::int64_t kSub = 1 << kSubBits;
// Farther vertices are pulled in so the edge sums stay inside 64 bits; only a triangle
// reaching a million pixels off the screen changes shape.
constexpr float kFarPixels = 1 << 20;

struct Point {
    std::int64_t x, y;
};

Point fixed(const SDL_FPoint& p) {
    auto one = [](float v) {
        if (!(v == v)) v = 0;  // a NaN lands somewhere harmless
        // 1.5 becomes 384. The clamp holds coordinates to 2^28 either way, so a difference fits in
        // 2^29 and a product of two differences in 2^58.
        return static_cast<std::int64_t>(std::lround(std::clamp(v, -kFarPixels, kFarPixels) * kSub));
    };
    return {one(p.x), one(p.y)};
}

// a * b / 255, rounded, for 8-bit values.
inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    // Rounds without a division: 255 * 255 + 128 is 65153, adding its high part 254 gives 65407,
    // and the last shift gives 255.
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

inline std::uint32_t channel(std::uint32_t pixel, int shift) {
    // A missing channel reads as 255, so a texture without alpha leaves the vertex alpha as it
    // was.
    return shift < 0 ? 255u : (pixel >> shift) & 0xFFu;
}

// One edge of a triangle as a function of the pixel: positive inside, with the top-left rule
// folded in, so "inside" is simply value >= 0.
struct Edge {
    std::int64_t step_x, step_y;  // change for one pixel right, one pixel down
    std::int64_t at_origin;       // value at the centre of pixel (x0, y0) of the box
};

Edge edge(Point a, Point b, std::int64_t cx, std::int64_t cy) {
    const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
    // With the inside on the positive side: a left edge goes up the screen, a top edge right.
    const bool top_left = dy < 0 || (dy == 0 && dx > 0);
    Edge e;
    // A pixel is kSub units wide, hence the factor: the steps move a whole pixel while dx and dy
    // are in 1/256 pixel.
    e.step_x = -dy * kSub;
    e.step_y = dx * kSub;
    // Values are whole numbers, so taking 1 off turns "above 0" into "at least 0". Two triangles
    // on either side of an edge walk it in opposite directions: a centre exactly on it scores 0 in
    // one and -1 in the other, and is drawn once.
    e.at_origin = dx * (cy - a.y) - dy * (cx - a.x) - (top_left ? 0 : 1);
    return e;
}

// Narrows [lo, hi] (offsets along the row) to where e0 + step * k >= 0.
void narrow(std::int64_t e0, std::int64_t step, std::int64_t& lo, std::int64_t& hi) {
    if (step == 0) {
        // Setting hi below lo marks the span empty; later calls cannot make it non-empty again.
        if (e0 < 0) hi = lo - 1;
    } else if (step > 0) {
        // Rounds up to the first offset inside: e0 = -10 with step 4 gives 3, where the value is
        // 2; at 2 it is still -2.
        if (e0 < 0) lo = std::max(lo, (-e0 + step - 1) / step);
    } else {
        if (e0 < 0)
            hi = lo - 1;
        else
            hi = std::min(hi, e0 / -step);
    }
}

// Floor division by kSub for positions that may be negative.
inline std::int64_t pixel_floor(std::int64_t v) {
    // Plain division would round towards zero and put -1 in pixel 0; here -1 and -256 both give
    // -1, and -257 gives -2.
    return v >= 0 ? v >> kSubBits : -((-v + kSub - 1) >> kSubBits);
}

struct Attributes {
    // r, g, b and a must stay together in this order, since draw compares them as a run of four
    // starting at r.
    double u, v, r, g, b, a;
};

Attributes attributes(const SDL_Vertex& v) {
    return {v.tex_coord.x, v.tex_coord.y, double(v.color.r), double(v.color.g),
            double(v.color.b), double(v.color.a)};
}

// Attribute = w0 * A0 + w1 * A1 + w2 * A2, the weights linear in the pixel position.
struct Plane {
    double at_origin, step_x, step_y;
};

class Triangle {
public:
    // The target and texture are borrowed and must outlive this object. Pixels are written without
    // a bounds check, so `clip` must already lie inside the target.
    Triangle(const PixelGrid& target, const SDL_Rect& clip, const PixelGrid* texture)
        : target_(target), clip_(clip), texture_(texture) {}

    void draw(const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2);

private:
    // `out` here is the start of the whole target row and `x` the first column; textured_row takes
    // a pointer already moved to the first pixel.
    void row(std::uint32_t* out, int x, int count, const Plane* planes, double dy, double dx0);
    void textured_row(std::uint32_t* out, int count, double u, double v, double du, double dv);
    void blend(std::uint32_t& dst, std::uint32_t r, std::uint32_t g, std::uint32_t b,
               std::uint32_t a) const;

    const PixelGrid& target_;
    SDL_Rect clip_;
    const PixelGrid* texture_;
    bool flat_colour_ = true;
    SDL_Color colour_{};
};

void Triangle::draw(const SDL_Vertex& v0, const SDL_Vertex& w1, const SDL_Vertex& w2) {
    Point p0 = fixed(v0.position), p1 = fixed(w1.position), p2 = fixed(w2.position);
    const SDL_Vertex* vs[3] = {&v0, &w1, &w2};
    // Twice the signed area. Zero means the corners lie on one line, which covers nothing and
    // would divide by zero in the planes below.
    std::int64_t area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (area == 0) return;
    if (area < 0) {  // the other winding: the same triangle walked the way round we count
        std::swap(p1, p2);
        // The vertices swap along with their points, so every corner keeps its own colour and
        // texture place.
        std::swap(vs[1], vs[2]);
        area = -area;
    }
    const int x_lo = std::max<int>(clip_.x, pixel_floor(std::min({p0.x, p1.x, p2.x})));
    const int x_hi = std::min<int>(clip_.x + clip_.w - 1, pixel_floor(std::max({p0.x, p1.x, p2.x})));
    const int y_lo = std::max<int>(clip_.y, pixel_floor(std::min({p0.y, p1.y, p2.y})));
    const int y_hi = std::min<int>(clip_.y + clip_.h - 1, pixel_floor(std::max({p0.y, p1.y, p2.y})));
    if (x_lo > x_hi || y_lo > y_hi) return;

    // The centre of the box's first pixel: column 3 gives 3 * 256 + 128 = 896. Edges and planes
    // both start from here, so row and column offsets count from y_lo and x_lo.
    const std::int64_t cx = x_lo * kSub + kSub / 2, cy = y_lo * kSub + kSub / 2;
    // Each edge is opposite one vertex; its value over the area is that vertex's weight.
    const Edge e12 = edge(p1, p2, cx, cy), e20 = edge(p2, p0, cx, cy), e01 = edge(p0, p1, cx, cy);

    const Attributes a0 = attributes(*vs[0]), a1 = attributes(*vs[1]), a2 = attributes(*vs[2]);
    // With equal corner colours the row methods use colour_ directly and skip interpolation.
    flat_colour_ = std::equal(&a0.r, &a0.r + 4, &a1.r) && std::equal(&a0.r, &a0.r + 4, &a2.r);
    colour_ = vs[0]->color;
    // The weights without the top-left nudge, which only decides coverage.
    auto plane = [&](double q0, double q1, double q2) {
        auto unbiased = [](Point a, Point b, std::int64_t x, std::int64_t y) {
            return static_cast<double>((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x));
        };
        const double inv = 1.0 / static_cast<double>(area);
        Plane p;
        // The three edge values add up to `area` at any point, so the weights add up to 1. The
        // steps can come from the edges as they are, because a constant nudge does not alter a
        // slope.
        p.at_origin = (q0 * unbiased(p1, p2, cx, cy) + q1 * unbiased(p2, p0, cx, cy) +
                       q2 * unbiased(p0, p1, cx, cy)) * inv;
        p.step_x = (q0 * double(e12.step_x) + q1 * double(e20.step_x) + q2 * double(e01.step_x)) * inv;
        p.step_y = (q0 * double(e12.step_y) + q1 * double(e20.step_y) + q2 * double(e01.step_y)) * inv;
        return p;
    };
    // row picks these by index: u, v, then r, g, b, a.
    const Plane planes[6] = {plane(a0.u, a1.u, a2.u), plane(a0.v, a1.v, a2.v),
                             plane(a0.r, a1.r, a2.r), plane(a0.g, a1.g, a2.g),
                             plane(a0.b, a1.b, a2.b), plane(a0.a, a1.a, a2.a)};

    const std::int64_t width = x_hi - x_lo;
    for (int y = y_lo; y <= y_hi; ++y) {
        const std::int64_t dy = y - y_lo;
        // Both ends are inclusive offsets from x_lo, which is why the count below adds 1.
        std::int64_t lo = 0, hi = width;
        narrow(e12.at_origin + e12.step_y * dy, e12.step_x, lo, hi);
        narrow(e20.at_origin + e20.step_y * dy, e20.step_x, lo, hi);
        narrow(e01.at_origin + e01.step_y * dy, e01.step_x, lo, hi);
        // A thin triangle can cross a row without covering any pixel centre.
        if (lo > hi) continue;
        row(target_.row(y), x_lo + static_cast<int>(lo), static_cast<int>(hi - lo + 1), planes,
            static_cast<double>(dy), static_cast<double>(lo));
    }
}

void Triangle::row(std::uint32_t* out, int x, int count, const Plane* planes, double dy,
                   double dx0) {
    auto at = [&](const Plane& p) { return p.at_origin + p.step_x * dx0 + p.step_y * dy; };
    const double u = at(planes[0]), v = at(planes[1]);
    // After this return, a texture in the loop below means the colour varies, and a flat colour
    // means there is no texture.
    if (texture_ && flat_colour_) return textured_row(out + x, count, u, v, planes[0].step_x, planes[1].step_x);
    double c[4] = {at(planes[2]), at(planes[3]), at(planes[4]), at(planes[5])};
    const PixelGrid* tex = texture_;
    const PixelLayout& tl = tex ? tex->layout : target_.layout;
    double tu = u, tv = v;
    for (int i = 0; i < count; ++i, tu += planes[0].step_x, tv += planes[1].step_x) {
        std::uint32_t r, g, b, a;
        if (flat_colour_) {
            r = colour_.r, g = colour_.g, b = colour_.b, a = colour_.a;
        } else {
            auto byte = [](double q) {
                // Clamped while still signed, since a sum that drifted to -1 would become a huge
                // unsigned value.
                return static_cast<std::uint32_t>(std::clamp(std::lround(q), 0L, 255L));
            };
            r = byte(c[0]), g = byte(c[1]), b = byte(c[2]), a = byte(c[3]);
            for (int k = 0; k < 4; ++k) c[k] += planes[2 + k].step_x;
        }
        if (tex) {
            // In a picture 64 wide, u = 1.0 gives 64 and is held to texel 63, and a slightly
            // negative u gives -1 and is held to 0.
            const int tx = std::clamp(static_cast<int>(std::floor(tu * tex->width)), 0, tex->width - 1);
            const int ty =
                std::clamp(static_cast<int>(std::floor(tv * tex->height)), 0, tex->height - 1);
            const std::uint32_t t = tex->row(ty)[tx];
            r = mul255(r, channel(t, tl.r_shift));
            g = mul255(g, channel(t, tl.g_shift));
            b = mul255(b, channel(t, tl.b_shift));
            a = mul255(a, channel(t, tl.a_shift));
        }
        if (a != 0) blend(out[x + i], r, g, b, a);
    }
}

// The common case, one colour over a picture (particles, tiles), kept tight: the texel steps in
// 1/65536 texel, see-through texels are passed over and opaque ones simply replace.
void Triangle::textured_row(std::uint32_t* out, int count, double u, double v, double du,
                            double dv) {
    const PixelGrid& tex = *texture_;
    const PixelLayout& tl = tex.layout;
    const double sx = tex.width * 65536.0, sy = tex.height * 65536.0;
    // At width 64, u = 0.5 becomes 2097152, and shifting right by 16 gives texel 32. Rounding the
    // step costs at most half a unit a pixel, about 1/32 texel over 4096 pixels.
    std::int64_t fu = std::llround(u * sx), fv = std::llround(v * sy);
    const std::int64_t dfu = std::llround(du * sx), dfv = std::llround(dv * sy);
    const std::int64_t last_x = tex.width - 1, last_y = tex.height - 1;
    const std::uint32_t cr = colour_.r, cg = colour_.g, cb = colour_.b, ca = colour_.a;
    // Multiplying by 255 in mul255 returns the value unchanged, so skipping it for white gives the
    // same pixels.
    const bool white = cr == 255 && cg == 255 && cb == 255;
    const char* pixels = static_cast<const char*>(tex.pixels);
    for (int i = 0; i < count; ++i, fu += dfu, fv += dfv) {
        const std::int64_t tx = std::clamp<std::int64_t>(fu >> 16, 0, last_x);
        const std::int64_t ty = std::clamp<std::int64_t>(fv >> 16, 0, last_y);
        const std::uint32_t t =
            reinterpret_cast<const std::uint32_t*>(pixels + ty * tex.pitch)[tx];
        const std::uint32_t a = mul255(ca, channel(t, tl.a_shift));
        if (a == 0) continue;
        std::uint32_t r = channel(t, tl.r_shift), g = channel(t, tl.g_shift),
                      b = channel(t, tl.b_shift);
        if (!white) r = mul255(r, cr), g = mul255(g, cg), b = mul255(b, cb);
        blend(out[i], r, g, b, a);
    }
}

void Triangle::blend(std::uint32_t& dst, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                     std::uint32_t a) const {
    const PixelLayout& l = target_.layout;
    if (a == 255) {
        // Without an alpha channel the spare byte is written as 0.
        dst = (r << l.r_shift) | (g << l.g_shift) | (b << l.b_shift) |
              (l.a_shift >= 0 ? 255u << l.a_shift : 0u);
        return;
    }
    const std::uint32_t keep = 255 - a;
    auto mix = [&](std::uint32_t src, int shift) {
        // Source 200 at alpha 128 over 100 gives 100 + 50 = 150. The two parts never pass 255
        // together, as the weights add up to 255, so no channel carries into its neighbour.
        return mul255(src, a) + mul255(channel(dst, shift), keep);
    };
    std::uint32_t out = (mix(r, l.r_shift) << l.r_shift) | (mix(g, l.g_shift) << l.g_shift) |
                        (mix(b, l.b_shift) << l.b_shift);
    if (l.a_shift >= 0) out |= (a + mul255(channel(dst, l.a_shift), keep)) << l.a_shift;
    dst = out;
}

bool shift_of(Uint32 mask, int& shift) {
    // An absent channel is accepted here as -1; the caller decides which channels may be absent.
    if (mask == 0) {
        shift = -1;
        return true;
    }
    // Only a whole aligned byte matches: 0x00FF0000 gives 16, while a 5-bit mask such as 0xF800
    // matches nothing.
    for (int s = 0; s <= 24; s += 8)
        if (mask == 0xFFu << s) {
            shift = s;
            return true;
        }
    return false;
}

}  // namespace

bool layout_of(const SDL_PixelFormat& f, PixelLayout& out) {
    if (f.BytesPerPixel != 4) return false;
    PixelLayout l;
    if (!shift_of(f.Rmask, l.r_shift) || !shift_of(f.Gmask, l.g_shift) ||
        !shift_of(f.Bmask, l.b_shift) || !shift_of(f.Amask, l.a_shift))
        return false;
    // Only alpha may be absent. `out` is written after all checks, so a failure leaves it
    // untouched.
    if (l.r_shift < 0 || l.g_shift < 0 || l.b_shift < 0) return false;
    out = l;
    return true;
}

bool layout_of(Uint32 format, PixelLayout& out) {
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a) != SDL_TRUE || bpp != 32)
        return false;
    // The other overload reads just the pixel size and the four masks, so the rest can stay zero.
    SDL_PixelFormat f{};
    f.BytesPerPixel = 4;
    f.Rmask = r, f.Gmask = g, f.Bmask = b, f.Amask = a;
    return layout_of(f, out);
}

void fill_triangles(const PixelGrid& target, const SDL_Rect& clip, const PixelGrid* texture,
                    const SDL_Vertex* vertices, int vertex_count, const int* indices,
                    int index_count) {
    SDL_Rect area{0, 0, target.width, target.height};
    SDL_Rect inside;
    if (SDL_IntersectRect(&area, &clip, &inside) != SDL_TRUE) return;
    // An empty texture has no edge texel: the clamps would get an upper bound of -1 under a lower
    // bound of 0.
    if (texture && (texture->width <= 0 || texture->height <= 0)) return;
    Triangle t(target, inside, texture);
    // One or two indices left over at the end are ignored: 7 indices draw two triangles.
    for (int i = 0; i + 2 < index_count; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= vertex_count) continue;
        t.draw(vertices[a], vertices[b], vertices[c]);
    }
}

}  // namespace rt::sdl
