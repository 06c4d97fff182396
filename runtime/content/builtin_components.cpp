/*
 * Hands the engine's component descriptions to the global registry, once per process however often
 * it is called.
 */
#include "runtime/content/builtin_components.h"

#include "runtime/media/audio_source.h"
#include "runtime/media/particle_system.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/media/text.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/camera.h"

namespace rt {

void link_builtin_components() {
    // The initialiser of the static runs on the first call only, even when threads race, so later
    // calls add nothing again.
    static const bool linked = [] {
        for (const ComponentInfo* info :
             {&Camera::static_info(), &SpriteRenderer::static_info(), &Text::static_info(),
              &UiImage::static_info(), &AudioSource::static_info(), &ParticleSystem::static_info(),
              &BoxCollider::static_info(), &PhysicsBody::static_info(), &Body2D::static_info()})
            Registry::global().add(*info);
        return true;
    }();
    (void)linked;
}

}  // namespace rt
