#pragma once
// Turns SDL's mouse, touch and key events into Input calls, in output pixels (high-DPI windows
// report mouse positions in window units, which are scaled here). The mouse is the primary
// pointer; fingers become touches with small ids, and while multi-touch is off the first finger
// down also drives the primary pointer. SDL's own mouse events made from touches (and touches
// made from the mouse) are dropped, so one tap is never handled twice.
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "runtime/input/input.h"

namespace rt::sdl {

class SdlInputMapper {
public:
    // The window's size in window units and the drawable's size in pixels.
    void set_sizes(Vec2 window, Vec2 output);
    void handle(const SDL_Event& event, Input& input);
    // Ends every touch and the pointer press (the window lost focus, say).
    void cancel_all(Input& input);

private:
    struct Finger {
        SDL_TouchID device;
        SDL_FingerID finger;
        int id;
    };

    Vec2 from_window(float x, float y) const;
    Vec2 from_touch(float x, float y) const;
    void handle_mouse(const SDL_Event& e, Input& input);
    void handle_finger(const SDL_Event& e, Input& input);
    const Finger* find(SDL_TouchID device, SDL_FingerID finger) const;
    int add(SDL_TouchID device, SDL_FingerID finger);

    Vec2 window_{1, 1}, output_{1, 1};
    std::vector<Finger> fingers_;
    int primary_ = -1;  // the finger that drives the pointer, -1 for none
};

}  // namespace rt::sdl
