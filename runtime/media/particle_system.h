#pragma once
// Particles: a burst of `burst` at play, and `rate` a second while playing when continuous.
// The simulation runs headless too, so tests can count live particles.
#include <random>
#include <string>
#include <vector>

#include "runtime/scene/component.h"
#include "runtime/scene/math.h"
#include "runtime/script/class_builder.h"

namespace rt {

struct Particle {
    Vec3 position;  // world
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Component {
    RT_COMPONENT(ParticleSystem)
public:
    // Particles live in memory until they fade: these keep a system to a few megabytes.
    static constexpr int kMaxBurst = 1000;
    static constexpr float kMaxRate = 1000;
    static constexpr int kMaxLive = 20000;

    int burst = 20;        // particles emitted at play
    float rate = 0;        // particles a second while playing (0: burst only)
    float duration = 1;    // seconds a continuous emitter runs per play (0: until stopped)
    float lifetime = 1;    // seconds
    float speed = 3;       // world units a second
    float spread = 360;    // degrees around `direction`
    float direction = 90;  // degrees, 0 = +x, 90 = up
    float gravity = -4;    // world units a second squared along y
    float size_start = 0.3f, size_end = 0.05f;  // world units
    Color color_start{1, 1, 1, 1}, color_end{1, 1, 1, 0};
    std::string sprite;  // image under assets/, empty for a soft dot
    int order = 60;
    bool play_on_awake = false;

    void play();
    void stop();  // stops emitting; live particles finish their lives
    bool is_playing() const { return emitting_; }
    int plays() const { return plays_; }

    // Advances the particles by dt seconds (game time).
    void simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    void on_awake() override;

private:
    void emit(int count);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emit_time_ = 0, emit_debt_ = 0;
    int plays_ = 0;
    std::minstd_rand rng_{12345};
};

}  // namespace rt
