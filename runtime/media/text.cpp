/*
 * Binds the fields of the text and image components to their registered names and attaches the
 * limits each one carries: a length cap, numeric ranges, a fixed set of alignments, an asset path.
 */
#include "runtime/media/text.h"

namespace rt {

RT_REGISTER(Text) {
    c.field("text", &Text::text).max_length(kMaxTextBytes);
    c.field("font_size", &Text::font_size).within(0.01, 100);
    c.field("color", &Text::color);
    c.field("align", &Text::align).one_of({"left", "center", "right"});
    c.field("wrap_width", &Text::wrap_width).within(0, 1000);
    c.field("order", &Text::order).within(-10000, 10000);
}

RT_REGISTER(UiImage) {
    c.field("sprite", &UiImage::sprite).asset_path();
    c.field("color", &UiImage::color);
    c.field("size", &UiImage::size).within(0, 1000);
    c.field("order", &UiImage::order).within(-10000, 10000);
}

}  // namespace rt
