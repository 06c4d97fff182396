#pragma once
// The engine: one scene, its clocks, schedulers and systems, and the services scripts reach.
// Frame order (step): clocks -> pointer press, drag and release -> physics steps at a fixed
// 0.02 s, each followed by its contact calls -> start callbacks -> updates -> due delayed calls
// and routines -> tweens -> particles -> deferred removals, a requested scene load, then the work
// asked for between frames. The platform polls input before and renders after. Input comes
// before physics so that what a drag moved is touching in the same frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/input/input.h"
#include "runtime/input/picking.h"
#include "runtime/media/audio_backend.h"
#include "runtime/media/particle_system.h"
#include "runtime/physics/physics.h"
#include "runtime/scene/scene.h"
#include "runtime/services/event_log.h"
#include "runtime/services/services.h"
#include "runtime/services/warnings.h"
#include "runtime/time/clock.h"
#include "runtime/time/scheduler.h"
#include "runtime/tween/tween_system.h"

namespace rt {

class Camera;

class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Scene& scene() { return *scene_; }
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    TweenSystem& tweens() { return *tweens_; }
    Physics& physics() { return *physics_; }
    Input& input() { return input_; }
    Picking& picking() { return *picking_; }
    Services& services() { return services_; }
    EventLog& events() { return events_; }
    Warnings& warnings() { return warnings_; }
    AudioBackend& audio() { return *audio_; }
    void set_audio(std::unique_ptr<AudioBackend> audio);

    // The camera that pointer input and drawing go through.
    Camera* main_camera();

    // Scene loading by build index. A load replaces the whole scene at the end of the frame.
    using SceneBuilder = std::function<void(Engine&, int index)>;
    void set_scene_builder(SceneBuilder builder) { builder_ = std::move(builder); }
    void load_scene(int index);
    // Loads now, and any scene the new one asks for while it is created; used at start-up and
    // by tests.
    void load_scene_now(int index);
    int scene_index() const { return scene_index_; }
    // How many scenes have been built: changes with every load, of the same scene too.
    std::uint64_t scene_loads() const { return scene_loads_; }
    std::optional<int> pending_load() const { return pending_load_; }

    // Work that must not run among a frame's callbacks, such as building objects from a file
    // (a failed file takes its objects away at once). Asked for during a frame, it runs once the
    // frame is over, after that frame's scene load, in the order asked; asked for between
    // frames (by such work too), it runs now.
    using BetweenFrames = std::function<void(Engine&)>;
    void between_frames(BetweenFrames work);
    // The same for a component's own method, skipped if the component is gone by then. Nothing
    // is allocated for it (a function that holds a handle is), so a script may ask every frame.
    template <class C, void (C::*Method)()>
    void between_frames(C& component) {
        if (!in_frame_) return (component.*Method)();
        between_frames_.push_back(
            {nullptr, Handle<Component>(&component),
             [](Component& c) { (static_cast<C&>(c).*Method)(); }});
    }
    bool in_frame() const { return in_frame_; }

    // One frame of real_dt seconds (the platform has polled input already).
    void step(double real_dt);
    // One fixed physics step, then its contacts told to the scripts; a frame runs as many as its
    // game time holds.
    void physics_step();

    static constexpr double kPhysicsStep = 0.02;

private:
    void build_scene(int index);
    void apply_pending_load();
    void run_between_frames();

    Clock clock_;
    EventLog events_;
    Warnings warnings_;
    Scheduler scheduler_{clock_};
    Input input_;
    Services services_;
    std::unique_ptr<AudioBackend> audio_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Picking> picking_;
    SceneBuilder builder_;
    int scene_index_ = -1;
    std::uint64_t scene_loads_ = 0;
    std::optional<int> pending_load_;
    struct BetweenFramesWork {
        BetweenFrames work;  // or, without it, the component's method
        Handle<Component> component;
        void (*method)(Component&) = nullptr;
    };
    // Both lists keep their room from frame to frame; work is moved to the second to run.
    std::vector<BetweenFramesWork> between_frames_, running_between_frames_;
    bool in_frame_ = false;
    double physics_accumulator_ = 0;
    std::vector<Contact> contacts_;  // the step's, while they are told
};

}  // namespace rt
