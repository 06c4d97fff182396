/*
 * Routes each SDL event by type to the mouse or finger handler, which converts its position and
 * calls Input. fingers_ has one entry per finger that is down, kept from its down event until its
 * up event or cancel_all(), and primary_ holds the id of the one that drives the pointer.
 * set_sizes() has to run before events are handled: both sizes start at 1 by 1, which leaves mouse
 * positions unscaled.
 */
#include "runtime/platform/sdl/sdl_input.h"

#include <algorithm>

namespace rt::sdl {

void SdlInputMapper::set_sizes(Vec2 window, Vec2 output) {
    // An empty size is ignored and the last good one stays, so from_window() never divides by
    // zero.
    if (window.x > 0 && window.y > 0) window_ = window;
    if (output.x > 0 && output.y > 0) output_ = output;
}

Vec2 SdlInputMapper::from_window(float x, float y) const {
    // In a window 1280 units wide with 2560 pixels of output, a mouse x of 100 becomes 200.
    return {x * output_.x / window_.x, y * output_.y / window_.y};
}

// Touch positions come normalised to the window, 0..1.
Vec2 SdlInputMapper::from_touch(float x, float y) const {
    return {x * output_.x, y * output_.y};
}

void SdlInputMapper::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handle_mouse(e, input);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handle_finger(e, input);
            break;
        case SDL_KEYDOWN:
            // A held key sends repeated downs; only the first one counts as a press.
            if (e.key.repeat) break;
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                input.key_pressed(kKeyEscape);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancel_all(input);
            break;
        default:
            break;
    }
}

void SdlInputMapper::handle_mouse(const SDL_Event& e, Input& input) {
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        input.pointer_moved(
            from_window(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return;
    }
    // Other buttons are ignored for both press and release, so a right click cannot end a left
    // drag.
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    const Vec2 p = from_window(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    if (e.type == SDL_MOUSEBUTTONDOWN)
        input.pointer_pressed(p);
    else
        input.pointer_released(p);
}

void SdlInputMapper::handle_finger(const SDL_Event& e, Input& input) {
    const SDL_TouchFingerEvent& f = e.tfinger;
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse pretending to be a finger
    const Vec2 p = from_touch(f.x, f.y);
    if (e.type == SDL_FINGERDOWN) {
        if (find(f.touchId, f.fingerId)) return;  // a repeated down changes nothing
        const int id = add(f.touchId, f.fingerId);
        input.touch_event(id, p, TouchPhase::Began);
        // When the primary finger lifts, fingers still down do not take over; the next new finger
        // does.
        if (primary_ < 0) {
            primary_ = id;
            if (!input.multi_touch()) input.pointer_pressed(p);
        }
        return;
    }
    const Finger* finger = find(f.touchId, f.fingerId);
    if (!finger) return;  // a finger that went down before we looked
    // Copied out because the erase at the end invalidates `finger`.
    const int id = finger->id;
    const bool drives_pointer = id == primary_ && !input.multi_touch();
    if (e.type == SDL_FINGERMOTION) {
        input.touch_event(id, p, TouchPhase::Moved);
        if (drives_pointer) input.pointer_moved(p);
        return;
    }
    input.touch_event(id, p, TouchPhase::Ended);
    if (drives_pointer) input.pointer_released(p);
    if (id == primary_) primary_ = -1;
    std::erase_if(fingers_, [&](const Finger& x) { return x.id == id; });
}

void SdlInputMapper::cancel_all(Input& input) {
    for (const Finger& f : fingers_) {
        // SDL gives no position here, so the last one Input knows is used.
        const Touch* t = input.touch(f.id);
        input.touch_event(f.id, t ? t->position : Vec2{}, TouchPhase::Canceled);
    }
    fingers_.clear();
    primary_ = -1;
    // This also ends a press made with the mouse, which has no entry in fingers_.
    if (input.pointer_held()) input.pointer_released(input.pointer_position());
}

const SdlInputMapper::Finger* SdlInputMapper::find(SDL_TouchID device, SDL_FingerID finger) const {
    for (const Finger& f : fingers_)
        if (f.device == device && f.finger == finger) return &f;
    return nullptr;
}

int SdlInputMapper::add(SDL_TouchID device, SDL_FingerID finger) {
    // The smallest id no finger holds, as phones number their touches.
    int id = 0;
    // With ids 0, 1 and 2 down, lifting 1 makes the next finger 1 again.
    while (
        std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; }))
        ++id;
    fingers_.push_back({device, finger, id});
    return id;
}

}  // namespace rt::sdl
