#include "runtime/input/input.h"

#include <algorithm>

namespace rt {

void Input::begin_frame() {
    went_down_ = went_up_ = false;
    keys_down_.clear();
    // Ended touches leave; the others stand still until the platform says they moved.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
}

void Input::pointer_moved(Vec2 screen) {
    pointer_ = screen;
}

void Input::pointer_pressed(Vec2 screen) {
    pointer_ = screen;
    if (!held_) went_down_ = true;
    held_ = true;
}

void Input::pointer_released(Vec2 screen) {
    pointer_ = screen;
    if (held_) went_up_ = true;
    held_ = false;
}

void Input::touch_event(int finger_id, Vec2 screen, TouchPhase phase) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.finger_id == finger_id; });
    if (it == touches_.end()) {
        touches_.push_back({finger_id, screen, phase});
        return;
    }
    it->position = screen;
    // A touch that began this frame keeps that phase until the next frame, unless it ends.
    if (it->phase == TouchPhase::Began && phase == TouchPhase::Moved) return;
    it->phase = phase;
}

void Input::key_pressed(int code) {
    keys_down_.insert(code);
}

const Touch* Input::touch(int finger_id) const {
    for (const auto& t : touches_)
        if (t.finger_id == finger_id) return &t;
    return nullptr;
}

}  // namespace rt
