#pragma once
// Cuts a band of pixel columns out of an SVG picture by rewriting its root element: the band's
// source draws just those columns of the picture, at the same scale and full height, so
// pictures rasterised band by band (on several threads) stitch into the whole.
//
// Columns, not rows: the rasteriser steps each edge down the scanlines from where the edge
// starts, and the rounding it gathers on the way shows on long slanted edges. A band of rows
// would start such edges afresh at its top and draw them elsewhere than the whole picture does;
// a band of columns walks every scanline from the same top.
//
// Only roots this can be done to safely are taken: a plain pixel size, a viewBox of the same
// proportions, nothing else that places the picture, and no content that measures the viewport.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rt::sdl {

// What IMG_LoadSizedSVG_RW makes of a request: its scale and the surface's size.
struct SvgRasterSize {
    float scale;
    int width, height;
    // The side of the request that set the scale, the other 0; both 0 for scale 1.
    int scaled_to_width, scaled_to_height;
};

struct SvgColumnSource {
    std::string source;
    int ask_width, ask_height;  // what to ask IMG_LoadSizedSVG_RW for
};

class SvgColumns {
public:
    // Nothing when the picture cannot be cut safely (or `source` is no SVG): draw it whole.
    // Keeps a view of `source`, which must outlive it.
    static std::optional<SvgColumns> of(std::string_view source);

    // The size of the whole picture asked for at width x height, as found by trying
    // IMG_LoadSizedSVG_RW: one scale for both axes, the largest that fits what was asked (a side
    // of 0 or less is free; both free is scale 1), worked out in float, each side rounded up.
    // Nothing past `max_side`.
    std::optional<SvgRasterSize> raster_size(int width, int height, int max_side) const;

    // Columns [first, first + count) of the picture rasterised at `size`, full height. The
    // rasteriser may add a column on the right: it is not part of the band.
    std::optional<SvgColumnSource> columns(const SvgRasterSize& size, int first, int count) const;

    // Of the columns lowest..highest, the one a band is best started at. A band's columns are
    // placed by moving the viewBox, by a float number of its units: where that lands a shade off
    // a whole pixel, an edge that lies on a pixel's border in the whole picture may fall on its
    // other side in the band and lose a level of coverage. This picks the least shade off.
    int steadiest_first(const SvgRasterSize& size, int lowest, int highest) const;

private:
    // The viewBox's x for a band starting at picture column `first`, as the rasteriser reads it.
    float band_view_x(const SvgRasterSize& size, int first) const;
    // The source with the root's width and viewBox values replaced.
    std::string with_root(std::string_view width, std::string_view view_box) const;

    struct Span {
        std::size_t at, size;
    };

    std::string_view source_;
    double width_ = 0, height_ = 0;
    double view_x_ = 0, view_width_ = 0;
    // The root's height and the viewBox's y and height are kept as written, so the band's rows
    // come out exactly as the whole picture's.
    std::string_view view_y_text_, view_height_text_;
    Span width_value_{}, view_box_value_{};
};

}  // namespace rt::sdl
