#include "interaction/random_cue.h"

#include <string>

#include "runtime/engine.h"
#include "runtime/media/audio_source.h"
#include "runtime/media/particle_system.h"

namespace game {

namespace {
constexpr int kSounds = 12;
constexpr int kBursts = 5;
}  // namespace

void random_sound(rt::Engine& engine) {
    const int n = engine.services().random().range(1, kSounds + 1);
    if (rt::GameObject* o = engine.scene().find("randomsound" + std::to_string(n)))
        if (auto* audio = o->get<rt::AudioSource>()) audio->play();
}

void random_cue(rt::Engine& engine, const rt::GameObject& at) {
    random_sound(engine);
    // Where the thing is on screen: an item parked inside a bin has a local position near the
    // bin's origin, and a burst there would show in the middle of the room.
    const rt::Vec3 p = at.position();
    for (int i = 1; i <= kBursts; ++i)
        if (rt::GameObject* o = engine.scene().find("randompar" + std::to_string(i)))
            o->set_position({p.x, p.y, 0});
    const int m = engine.services().random().range(1, kBursts + 1);
    if (rt::GameObject* o = engine.scene().find("randompar" + std::to_string(m)))
        if (auto* particles = o->get<rt::ParticleSystem>()) particles->play();
}

void success_burst(rt::Engine& engine, const rt::GameObject& at) {
    rt::GameObject* o = engine.scene().find("successburst");
    auto* particles = o ? o->get<rt::ParticleSystem>() : nullptr;
    if (!particles) return;
    const rt::Vec3 p = at.position();
    o->set_position({p.x, p.y, 0});
    particles->play();
}

void soft_success(rt::Engine& engine, const rt::GameObject& at) {
    success_burst(engine, at);
    if (rt::GameObject* o = engine.scene().find("softcue"))
        if (auto* audio = o->get<rt::AudioSource>()) audio->play();
}

}  // namespace game
