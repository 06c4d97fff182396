/*
 * Adds the engine's component classes to the global registry, each under its name with the
 * function that makes its class info. Taking those functions' addresses is what ties this code to
 * the components' object files.
 */
#include "runtime/content/builtin_components.h"

#include <utility>

#include "runtime/media/audio_source.h"
#include "runtime/media/particle_system.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/media/text.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/camera.h"

namespace rt {

void link_builtin_components() {
    // A static local is initialised once, even when threads race to it, so a repeated call adds
    // nothing again.
    static const bool linked = [] {
        const std::pair<const char*, ClassInfoMaker> builtins[] = {
            {"Camera", &Camera::static_info},
            {"SpriteRenderer", &SpriteRenderer::static_info},
            {"Text", &Text::static_info},
            {"UiImage", &UiImage::static_info},
            {"AudioSource", &AudioSource::static_info},
            {"ParticleSystem", &ParticleSystem::static_info},
            {"BoxCollider", &BoxCollider::static_info},
            {"PhysicsBody", &PhysicsBody::static_info},
            {"Body2D", &Body2D::static_info}};
        for (const auto& [name, make] : builtins) Registry::global().add(name, make);
        return true;
    }();
    (void)linked;
}

}  // namespace rt
