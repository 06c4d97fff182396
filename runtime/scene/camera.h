#pragma once
// An orthographic camera looking along +z. Its play area is `size` * 2 world units tall and
// `aspect` times as wide (16:9), fitted into whatever the window is; the rest of the window, up to
// the widest and the squarest shapes the backdrops are authored for, shows more of the world.
#include "runtime/scene/component.h"
#include "runtime/scene/math.h"
#include "runtime/script/class_builder.h"

namespace rt {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

// The part of the window that shows the play area, in pixels.
struct Viewport {
    float x = 0, y = 0, width = 0, height = 0;
};

class Camera : public Component {
    RT_COMPONENT(Camera)
public:
    float size = 5;               // half of the view's height in world units
    float aspect = 16.0f / 9.0f;  // width over height of the play area
    // The shapes (width over height) the view may grow to around the play area: as wide as the
    // widest phone, as square as the squarest tablet. Beyond them the window shows bars.
    float widest = 2.4f;
    float squarest = 1.25f;
    Color background{0.55f, 0.8f, 0.95f, 1};
    bool main = true;

    // The play area inside a window of the given pixel size: as large as fits, centred.
    Viewport viewport(Vec2 window) const;
    // What is drawn: the window around the play area, at most `widest` and `squarest`, centred.
    // It always holds the play area.
    Viewport view(Vec2 window) const;
    // A world point moved onto the nearest point of the play area (z kept).
    Vec3 clamp_to_play_area(const Vec3& world) const;
    // A window pixel to a world point at depth z (world z of the result), and back.
    Vec3 screen_to_world(Vec2 screen, Vec2 window, float z = 0) const;
    Vec2 world_to_screen(const Vec3& world, Vec2 window) const;
    // The ray from the camera through a window pixel.
    Ray screen_ray(Vec2 screen, Vec2 window) const;
};

}  // namespace rt
