#pragma once
// A line or paragraph of text drawn at its object, in world units.
#include <string>

#include "runtime/scene/component.h"
#include "runtime/scene/math.h"
#include "runtime/script/class_builder.h"

namespace rt {

class Text : public Component {
    RT_COMPONENT(Text)
public:
    std::string text;
    float font_size = 0.4f;  // world units: the height of a line
    Color color{0.2f, 0.2f, 0.3f, 1};
    std::string align = "center";  // left, center or right
    float wrap_width = 0;          // world units; 0 for no wrapping
    int order = 100;
};

// An interface image: a coloured rectangle or picture that does not take part in picking.
class UiImage : public Component {
    RT_COMPONENT(UiImage)
public:
    std::string sprite;  // image under assets/, empty for a plain colour
    Color color;
    Vec2 size{1, 1};  // world units
    int order = 100;
};

}  // namespace rt
