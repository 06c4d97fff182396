#pragma once
// The pointer, touches and keys as the platform reports them, frame by frame. Screen points are
// window pixels with the origin at the top left.
#include <set>
#include <vector>

#include "runtime/scene/math.h"

namespace rt {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int finger_id = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

// Key code of Escape, which is also the device's back key.
constexpr int kKeyEscape = 27;

class Input {
public:
    // Called by the platform before it reports the frame's events.
    void begin_frame();

    // Reported by the platform.
    void pointer_moved(Vec2 screen);
    void pointer_pressed(Vec2 screen);
    void pointer_released(Vec2 screen);
    void touch_event(int finger_id, Vec2 screen, TouchPhase phase);
    void key_pressed(int code);

    Vec2 pointer_position() const { return pointer_; }
    bool pointer_held() const { return held_; }
    bool pointer_went_down() const { return went_down_; }
    bool pointer_went_up() const { return went_up_; }
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* touch(int finger_id) const;
    bool key_went_down(int code) const { return keys_down_.count(code) > 0; }

    // While off, only the primary pointer is followed (the platform makes the first finger it).
    bool multi_touch() const { return multi_touch_; }
    void set_multi_touch(bool on) { multi_touch_ = on; }
    bool cursor_visible() const { return cursor_visible_; }
    void set_cursor_visible(bool on) { cursor_visible_ = on; }

    // The window's drawable size in pixels.
    Vec2 screen_size() const { return screen_size_; }
    void set_screen_size(Vec2 s) { screen_size_ = s; }

private:
    Vec2 pointer_;
    bool held_ = false, went_down_ = false, went_up_ = false;
    std::vector<Touch> touches_;
    std::set<int> keys_down_;
    bool multi_touch_ = true;
    bool cursor_visible_ = true;
    Vec2 screen_size_{1280, 720};
};

}  // namespace rt
