#include "runtime/media/text.h"

namespace rt {

RT_REGISTER(Text) {
    c.field("text", &Text::text);
    c.field("font_size", &Text::font_size);
    c.field("color", &Text::color);
    c.field("align", &Text::align);
    c.field("wrap_width", &Text::wrap_width);
    c.field("order", &Text::order);
}

RT_REGISTER(UiImage) {
    c.field("sprite", &UiImage::sprite);
    c.field("color", &UiImage::color);
    c.field("size", &UiImage::size);
    c.field("order", &UiImage::order);
}

}  // namespace rt
