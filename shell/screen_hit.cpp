/*
 * Turns the window point into a world point through the main camera and tests it against the
 * sprite's scaled box. An object without a sprite, or a scene without a main camera, counts as a
 * miss.
 */
#include "shell/screen_hit.h"

#include <cmath>

#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/scene/camera.h"

namespace game {

bool on_picture(rt::Engine& engine, const rt::GameObject& object, rt::Vec2 screen) {
    auto* picture = object.get<rt::SpriteRenderer>();
    rt::Camera* camera = engine.main_camera();
    if (!picture || !camera) return false;
    const rt::Vec3 at = camera->screen_to_world(screen, engine.input().screen_size());
    const rt::Vec3 centre = object.position();
    const rt::Vec3 scale = object.local_scale();
    // The box reaches half its size to each side of the centre, edges included; abs() keeps the
    // extent positive for an object mirrored by a negative scale.
    return std::abs(at.x - centre.x) <= picture->size.x * std::abs(scale.x) / 2 &&
           std::abs(at.y - centre.y) <= picture->size.y * std::abs(scale.y) / 2;
}

}  // namespace game
