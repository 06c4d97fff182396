#include "runtime/engine.h"

#include <algorithm>

#include "runtime/physics/contact_calls.h"
#include "runtime/scene/camera.h"
#include "runtime/script/script.h"

namespace rt {

Engine::Engine()
    : audio_(std::make_unique<SilentAudio>()),
      scene_(std::make_unique<Scene>(*this)),
      tweens_(std::make_unique<TweenSystem>(*this)),
      physics_(std::make_unique<Physics>(*this)),
      picking_(std::make_unique<Picking>(*this)) {
    events_.set_clock(&clock_);
    // Room for the work of a frame that adds many components (each grip queues its fit), so
    // the frames after it do not grow the lists.
    between_frames_.reserve(64);
    running_between_frames_.reserve(64);
}

Engine::~Engine() {
    // Routines hold frames that refer to scripts: end them before the scene goes.
    scheduler_.clear();
    tweens_->clear();
    // Destroyed here because members die in reverse order of declaration, which would take
    // physics_ and picking_ away before the scene.
    scene_.reset();
}

void Engine::set_audio(std::unique_ptr<AudioBackend> audio) {
    // audio() dereferences without a check, so null becomes the silent backend.
    audio_ = audio ? std::move(audio) : std::make_unique<SilentAudio>();
}

// Disabled or inactive cameras are passed over. The first remaining one flagged main wins, else
// simply the first; null when none remains.
Camera* Engine::main_camera() {
    Camera *first = nullptr, *main = nullptr;
    scene_->each<Camera>([&](Camera* c) {
        if (main || !c->enabled() || !c->object().active_in_hierarchy()) return;
        if (c->main) main = c;
        if (!first) first = c;
    });
    return main ? main : first;
}

void Engine::load_scene(int index) {
    // A later request in the same frame replaces this one.
    pending_load_ = index;
}

void Engine::load_scene_now(int index) {
    build_scene(index);
    apply_pending_load();
}

void Engine::build_scene(int index) {
    // Reset first, so a value found after the build is a request made during it.
    pending_load_.reset();
    scene_->clear_for_load();
    picking_->clear();
    physics_->clear();
    scene_index_ = index;
    ++scene_loads_;
    events_.record("scene", std::to_string(index));
    if (builder_) builder_(*this, index);
}

void Engine::apply_pending_load() {
    // A scene that asks for another while it is created (the consent screen, once accepted) is
    // followed at once; the bound keeps a scene that always asks from looping for ever.
    for (int hops = 0; pending_load_ && hops < 8; ++hops) build_scene(*pending_load_);
}

void Engine::between_frames(BetweenFrames work) {
    if (!work) return;
    if (in_frame_)
        between_frames_.push_back({std::move(work), nullptr, nullptr});
    else
        work(*this);
}

void Engine::run_between_frames() {
    running_between_frames_.swap(between_frames_);
    for (BetweenFramesWork& w : running_between_frames_) {
        if (w.work)
            w.work(*this);
        else if (Component* c = w.component.get())
            w.method(*c);
    }
    running_between_frames_.clear();
}

void Engine::physics_step() {
    physics_->step(static_cast<float>(kPhysicsStep));
    // Told from the engine's own list: whatever a handler does to colliders or to the physics,
    // the list stays as the step made it.
    physics_->take_contacts(contacts_);
    tell_contacts(*physics_, contacts_);
    contacts_.clear();
}

void Engine::step(double real_dt) {
    in_frame_ = true;
    clock_.advance(real_dt);

    picking_->update();
    physics_accumulator_ += clock_.game_delta_seconds();
    for (int n = 0; physics_accumulator_ + 1e-9 >= kPhysicsStep && n < 10; ++n) {
        physics_accumulator_ -= kPhysicsStep;
        physics_step();
    }
    physics_accumulator_ = std::min(physics_accumulator_, kPhysicsStep);

    scene_->run_starts();
    scene_->run_updates();
    scheduler_.tick();
    tweens_->update();
    scene_->each<ParticleSystem>([this](ParticleSystem* p) { p->simulate(clock_.delta_time()); });
    scene_->flush_removals();
    apply_pending_load();
    in_frame_ = false;
    run_between_frames();
}

}  // namespace rt
