#include "shell/rotate_hint.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine.h"
#include "runtime/scene/camera.h"

namespace game {

namespace {
// One turn to landscape and back, in real seconds (the game clock stands still meanwhile).
constexpr double kTurnSeconds = 2.4;
}  // namespace

RT_REGISTER(RotateHint) {
    c.field("picture", &RotateHint::picture);
    c.field("phone", &RotateHint::phone);
    c.field("fit_width", &RotateHint::fit_width).within(0.01, 1000);
}

void RotateHint::update() {
    const rt::Vec2 window = engine().input().screen_size();
    const bool portrait = window.y > window.x && window.x > 0;
    if (portrait) {
        show(window.x / window.y);
        turn_phone();
    } else if (showing_) {
        hide();
    }
}

void RotateHint::on_stop() {
    if (showing_) hide();
}

void RotateHint::show(float window_aspect) {
    rt::Engine& e = engine();
    rt::Camera* camera = e.main_camera();
    if (!showing_) {
        showing_ = true;
        if (camera) landscape_aspect_ = camera->aspect;
        paused_scale_ = e.clock().time_scale();
        if (picture) picture->set_active(true);
        e.events().record("call", "rotatehint");
    }
    // The picture fills the window, whatever its shape.
    if (camera) camera->aspect = window_aspect;
    fit_picture(window_aspect);
    // Something that resumed the game meanwhile (a closing card) is resumed later, not now.
    if (e.clock().time_scale() != 0) {
        paused_scale_ = e.clock().time_scale();
        e.clock().set_time_scale(0);
    }
}

void RotateHint::hide() {
    rt::Engine& e = engine();
    showing_ = false;
    if (rt::Camera* camera = e.main_camera()) camera->aspect = landscape_aspect_;
    e.clock().set_time_scale(paused_scale_);
    if (picture) picture->set_active(false);
}

void RotateHint::fit_picture(float window_aspect) {
    rt::Camera* camera = engine().main_camera();
    if (!picture || !camera) return;
    const float window_width = 2 * camera->size * window_aspect;
    const float scale = std::min(1.0f, window_width / fit_width);
    picture->set_local_scale({scale, scale, 1});
}

void RotateHint::turn_phone() {
    if (!phone) return;
    // Upright, a smooth quarter turn, a moment lying down, and back.
    const double t = std::fmod(engine().clock().real_seconds(), kTurnSeconds) / kTurnSeconds;
    const double wave = 0.5 - 0.5 * std::cos(t * 2 * 3.14159265358979);
    const double eased = std::min(1.0, wave * 1.3);
    phone->set_local_euler({0, 0, static_cast<float>(-90 * eased)});
}

}  // namespace game
