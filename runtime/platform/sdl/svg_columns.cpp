#include "runtime/platform/sdl/svg_columns.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "runtime/platform/sdl/svg_tags.h"

namespace rt::sdl {

namespace {

constexpr double kMaxWritten = 1e9;
// Below this a written number no longer pins down one float.
constexpr double kMinWidth = 0.01;
constexpr double kMaxRootSize = 1e6;
// The viewBox may differ from the root's proportions by this much before the rasteriser would
// centre it, which would move a band's columns.
constexpr double kProportionSlack = 1e-6;
// A band's width falls this far short of its last column, so that rounding it up lands on it.
constexpr double kWidthShortfall = 0.25;

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Nine decimals, whatever the C locale says a decimal point is: enough to give back the float
// a number was made from.
std::string fixed(double v) {
    constexpr std::int64_t kUnit = 1'000'000'000;
    const std::int64_t parts = std::llround(std::abs(v) * kUnit);
    std::string frac = std::to_string(parts % kUnit);
    frac.insert(0, 9 - frac.size(), '0');
    return (v < 0 && parts ? "-" : "") + std::to_string(parts / kUnit) + "." + frac;
}

// A root width that the rasteriser, asked for `columns` pixels wide, divides into exactly
// `scale`: then the band's rows fall where the whole picture's do, to the bit. Nothing when no
// float near enough does.
std::optional<float> width_for_scale(int columns, float scale) {
    const float near = static_cast<float>(columns / static_cast<double>(scale));
    float below = near, above = near;
    for (int step = 0; step < 4; ++step) {
        if (static_cast<float>(columns) / below == scale) return below;
        if (static_cast<float>(columns) / above == scale) return above;
        below = std::nextafter(below, 0.0f);
        above = std::nextafter(above, HUGE_VALF);
    }
    return std::nullopt;
}

bool contains(std::string_view s, std::string_view what) {
    return s.find(what) != std::string_view::npos;
}

bool contains_ignoring_case(std::string_view s, std::string_view what) {
    auto it = std::search(s.begin(), s.end(), what.begin(), what.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    return it != s.end();
}

bool starts_with(std::string_view s, std::size_t at, std::string_view what) {
    return s.substr(std::min(at, s.size())).starts_with(what);
}

// Where the root element opens, past an XML declaration and comments; nothing if anything else
// (a doctype, which may define entities) comes first.
std::optional<std::size_t> root_at(std::string_view s) {
    std::size_t at = starts_with(s, 0, "\xEF\xBB\xBF") ? 3 : 0;
    while (true) {
        while (at < s.size() && is_space(s[at])) ++at;
        std::string_view close;
        if (starts_with(s, at, "<?xml"))
            close = "?>";
        else if (starts_with(s, at, "<!--"))
            close = "-->";
        else
            return starts_with(s, at, "<svg") ? std::optional(at) : std::nullopt;
        const std::size_t end = s.find(close, at + 4);
        if (end == std::string_view::npos) return std::nullopt;
        at = end + close.size();
    }
}

bool root_attribute_is_known(const XmlAttribute& a) {
    static constexpr std::string_view kHarmless[] = {"xmlns", "version", "baseProfile", "id",
                                                     "width", "height",  "viewBox"};
    if (std::find(std::begin(kHarmless), std::end(kHarmless), a.name) != std::end(kHarmless))
        return true;
    if (a.name.starts_with("xmlns:")) return true;
    // The default placement only: the others move or crop the picture within its size.
    const std::string_view v = trimmed(a.value);
    return a.name == "preserveAspectRatio" && (v == "xMidYMid" || v == "xMidYMid meet");
}

// A gradient in user space that leaves a coordinate to its default measures the viewport.
bool user_space_gradients_are_explicit(std::string_view body) {
    if (!contains(body, "userSpaceOnUse")) return true;
    if (contains(body, "<radialGradient")) return false;
    for (std::size_t at = body.find("<linearGradient"); at != std::string_view::npos;
         at = body.find("<linearGradient", at + 1)) {
        std::optional<XmlStartTag> tag = read_start_tag(body, at);
        if (!tag) return false;
        for (std::string_view coordinate : {"x1", "y1", "x2", "y2"})
            if (!find_attribute(*tag, coordinate)) return false;
    }
    return true;
}

// Percentages measure the viewport, which each band changes; a nested picture has a viewport of
// its own; a link may bring in either.
bool body_ignores_viewport(std::string_view body) {
    if (contains(body, "%") || contains(body, "href")) return false;
    if (contains_ignoring_case(body, "<svg") || contains_ignoring_case(body, ":svg")) return false;
    return user_space_gradients_are_explicit(body);
}

}  // namespace

std::optional<SvgColumns> SvgColumns::of(std::string_view source) {
    const std::optional<std::size_t> at = root_at(source);
    if (!at) return std::nullopt;
    const std::optional<XmlStartTag> root = read_start_tag(source, *at);
    if (!root || root->name != "svg") return std::nullopt;
    if (!std::all_of(root->attributes.begin(), root->attributes.end(), root_attribute_is_known))
        return std::nullopt;
    const XmlAttribute* width = find_attribute(*root, "width");
    const XmlAttribute* height = find_attribute(*root, "height");
    const XmlAttribute* view_box = find_attribute(*root, "viewBox");
    if (!width || !height || !view_box) return std::nullopt;
    const std::optional<std::array<std::string_view, 4>> tokens = four_tokens(view_box->value);
    if (!tokens) return std::nullopt;
    const std::optional<double> w = plain_number(width->value), h = plain_number(height->value);
    const std::optional<double> vx = plain_number((*tokens)[0]), vy = plain_number((*tokens)[1]),
                                vw = plain_number((*tokens)[2]), vh = plain_number((*tokens)[3]);
    if (!w || !h || !vx || !vy || !vw || !vh) return std::nullopt;
    if (!(*w > 0 && *h > 0 && *w <= kMaxRootSize && *h <= kMaxRootSize)) return std::nullopt;
    if (!(*vw > 0 && *vh > 0)) return std::nullopt;
    if (std::abs(*vw * *h - *vh * *w) > kProportionSlack * *vw * *h) return std::nullopt;
    if (!body_ignores_viewport(source.substr(root->end))) return std::nullopt;

    SvgColumns columns;
    columns.source_ = source;
    columns.width_ = *w;
    columns.height_ = *h;
    columns.view_x_ = *vx;
    columns.view_width_ = *vw;
    columns.view_y_text_ = (*tokens)[1];
    columns.view_height_text_ = (*tokens)[3];
    columns.width_value_ = {width->value_at, width->value.size()};
    columns.view_box_value_ = {view_box->value_at, view_box->value.size()};
    return columns;
}

std::optional<SvgRasterSize> SvgColumns::raster_size(int width, int height, int max_side) const {
    const float root_w = static_cast<float>(width_), root_h = static_cast<float>(height_);
    SvgRasterSize size{1, 0, 0, 0, 0};
    const float by_width = width / root_w, by_height = height / root_h;
    if (height > 0 && (width <= 0 || by_height <= by_width)) {
        size.scale = by_height;
        size.scaled_to_height = height;
    } else if (width > 0) {
        size.scale = by_width;
        size.scaled_to_width = width;
    }
    const double w = std::ceil(root_w * size.scale), h = std::ceil(root_h * size.scale);
    if (!(w >= 1 && h >= 1 && w <= max_side && h <= max_side)) return std::nullopt;
    size.width = static_cast<int>(w);
    size.height = static_cast<int>(h);
    return size;
}

float SvgColumns::band_view_x(const SvgRasterSize& size, int first) const {
    return static_cast<float>(view_x_ + first * (view_width_ / width_) / size.scale);
}

int SvgColumns::steadiest_first(const SvgRasterSize& size, int lowest, int highest) const {
    const double view_per_pixel = view_width_ / width_ / size.scale;
    int best = highest;
    double best_miss = 2;
    for (int first = highest; first >= lowest; --first) {
        const double miss = std::abs((band_view_x(size, first) - view_x_) / view_per_pixel - first);
        if (miss < best_miss) best = first, best_miss = miss;
    }
    return best;
}

std::string SvgColumns::with_root(std::string_view width, std::string_view view_box) const {
    const bool width_first = width_value_.at < view_box_value_.at;
    const Span& a = width_first ? width_value_ : view_box_value_;
    const Span& b = width_first ? view_box_value_ : width_value_;
    std::string out;
    out.reserve(source_.size() + width.size() + view_box.size());
    out.append(source_.substr(0, a.at));
    out.append(width_first ? width : view_box);
    out.append(source_.substr(a.at + a.size, b.at - a.at - a.size));
    out.append(width_first ? view_box : width);
    out.append(source_.substr(b.at + b.size));
    return out;
}

std::optional<SvgColumnSource> SvgColumns::columns(const SvgRasterSize& size, int first,
                                                   int count) const {
    if (!(size.scale > 0) || first < 0 || count <= 0) return std::nullopt;
    const double pixel = 1.0 / size.scale, view_per_root = view_width_ / width_;
    SvgColumnSource out{{}, 0, size.scaled_to_height};
    // Scaled to the asked height, the band's scale is the whole picture's to the bit, and its
    // width can fall short of a column. Scaled to a width, the band's own width sets it: one
    // that gives the same scale to the bit where there is one.
    double band_width = (count - kWidthShortfall) * pixel;
    if (size.scaled_to_width > 0) {
        const std::optional<float> exact = width_for_scale(count, size.scale);
        band_width = exact ? *exact : count * pixel;
        out.ask_width = count;
    }
    if (!(band_width >= kMinWidth)) return std::nullopt;
    const double view_x = band_view_x(size, first);
    const double view_width = band_width * view_per_root;
    if (!(std::abs(view_x) < kMaxWritten && view_width < kMaxWritten && band_width < kMaxWritten))
        return std::nullopt;
    const std::string width_text = fixed(band_width);
    // The same text when the viewBox is in pixels, so both scales parse to the same number.
    const std::string view_width_text = view_per_root == 1 ? width_text : fixed(view_width);
    const std::string view_box_text = fixed(view_x) + " " + std::string(view_y_text_) + " " +
                                      view_width_text + " " + std::string(view_height_text_);

    out.source = with_root(width_text, view_box_text);
    return out;
}

}  // namespace rt::sdl
