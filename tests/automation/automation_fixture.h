#pragma once
// Small scenes for the automation tests: a camera, named and tagged objects, a platform that
// draws nothing, and the loop the app runs (poll, driver, frame).
#include <optional>
#include <string>
#include <vector>

#include "runtime/engine.h"
#include "runtime/physics/box_collider.h"
#include "runtime/platform/driver.h"
#include "runtime/platform/platform.h"
#include "runtime/scene/camera.h"

namespace rt::automation::testing {

class QuietPlatform : public Platform {
public:
    bool poll(Input& input) override {
        input.begin_frame();
        return true;
    }
    void render(Engine&) override {}
    double frame_seconds() override { return 1.0 / 60; }
    bool save_screenshot(Engine&, const std::string& path) override {
        shots.push_back(path);
        return screenshots_work;
    }
    std::vector<std::string> shots;
    bool screenshots_work = true;
};

// Frames until the driver ends the run; nothing when max_frames ran out first.
inline std::optional<int> run(Engine& engine, Driver& driver, Platform& platform,
                              int max_frames = 60 * 120) {
    for (int i = 0; i < max_frames; ++i) {
        platform.poll(engine.input());
        if (auto code = driver.before_frame(engine, platform)) return code;
        engine.step(platform.frame_seconds());
        platform.render(engine);
        if (auto code = driver.after_frame(engine, platform)) return code;
    }
    return std::nullopt;
}

// A camera at the origin, 10 units tall, filling the default 1280 x 720 window.
inline GameObject* add_camera(Engine& engine) {
    GameObject* cam = engine.scene().create("camera");
    cam->set_local_position({0, 0, -10});
    cam->add<Camera>();
    return cam;
}

inline GameObject* add_box(Engine& engine, const std::string& name, Vec3 at,
                           GameObject* parent = nullptr) {
    GameObject* o = engine.scene().create(name, parent);
    o->set_local_position(at);
    o->add<BoxCollider>();
    return o;
}

// The window point of a world point under add_camera's camera.
inline Vec2 pixel_of(Vec3 world) {
    return {640 + world.x * 72, 360 - world.y * 72};
}

}  // namespace rt::automation::testing
