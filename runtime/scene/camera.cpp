/*
 * Fits a play area of fixed shape into the window and maps points between window pixels and the
 * world. viewport() finds the play area's rectangle; the pixel conversions build on it, and view()
 * grows it to what is drawn. The conversions use one scale for x and y, and read the owning
 * object's position, so the component must sit on an object first.
 */
#include "runtime/scene/camera.h"

#include <algorithm>

#include "runtime/scene/game_object.h"

namespace rt {

RT_REGISTER(Camera) {
    c.field("size", &Camera::size).within(0.01, 1000);
    c.field("aspect", &Camera::aspect).within(0.1, 10);
    c.field("widest", &Camera::widest).within(0.1, 10);
    c.field("squarest", &Camera::squarest).within(0.1, 10);
    c.field("background", &Camera::background).within(0, 1);
    c.field("main", &Camera::main);
}

Viewport Camera::viewport(Vec2 window) const {
    if (window.x <= 0 || window.y <= 0) return {};
    const float window_aspect = window.x / window.y;
    // With the default aspect, a 2000 by 900 window has ratio 2.22, above 1.78, so the play area
    // is 1600 by 900 and starts at x = 200.
    if (window_aspect > aspect) {  // wider than 16:9: bars left and right
        const float w = window.y * aspect;
        return {(window.x - w) / 2, 0, w, window.y};
    }
    const float h = window.x / aspect;
    return {0, (window.y - h) / 2, window.x, h};
}

Viewport Camera::view(Vec2 window) const {
    const Viewport play = viewport(window);
    if (play.width <= 0 || play.height <= 0) return play;
    // In a 2000 by 900 window, 900 * 2.4 = 2160 is cut to 2000, so no bars remain. The inner max
    // keeps the play area whole even if widest is below aspect.
    const float width = std::min(window.x, std::max(play.width, play.height * widest));
    const float height = std::min(window.y, std::max(play.height, play.width / squarest));
    return {(window.x - width) / 2, (window.y - height) / 2, width, height};
}

Vec3 Camera::clamp_to_play_area(const Vec3& world) const {
    const Vec3 c = object().position();
    const float half_height = size;
    const float half_width = size * aspect;
    return {std::clamp(world.x, c.x - half_width, c.x + half_width),
            std::clamp(world.y, c.y - half_height, c.y + half_height), world.z};
}

Vec3 Camera::screen_to_world(Vec2 screen, Vec2 window, float z) const {
    const Viewport v = viewport(window);
    if (v.width <= 0 || v.height <= 0 || size <= 0) return {0, 0, z};
    const Vec3 c = object().position();
    const float units_per_pixel = 2 * size / v.height;
    const float x = c.x + (screen.x - (v.x + v.width / 2)) * units_per_pixel;
    // Pixel y grows downwards and world y upwards, hence the minus.
    const float y = c.y - (screen.y - (v.y + v.height / 2)) * units_per_pixel;
    return {x, y, z};
}

Vec2 Camera::world_to_screen(const Vec3& world, Vec2 window) const {
    const Viewport v = viewport(window);
    if (v.height <= 0 || size <= 0) return {v.x, v.y};
    const Vec3 c = object().position();
    const float pixels_per_unit = v.height / (2 * size);
    return {v.x + v.width / 2 + (world.x - c.x) * pixels_per_unit,
            v.y + v.height / 2 - (world.y - c.y) * pixels_per_unit};
}

Ray Camera::screen_ray(Vec2 screen, Vec2 window) const {
    // Orthographic: every ray starts on the camera's plane and looks straight ahead, so only what
    // lies in front of the camera (larger z) can be hit.
    Vec3 p = screen_to_world(screen, window, object().position().z);
    return {p, {0, 0, 1}};
}

}  // namespace rt
