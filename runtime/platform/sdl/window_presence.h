#pragma once
// Whether the game's window is put away, from SDL's window and app events: hidden (a browser
// tab in the background), minimised, the app sent to the background (a phone's home button), or,
// where focus counts (the desktop), another window in front. Each reason is set and cleared by
// its own events; the window is away while any of them holds.
#include <SDL.h>

namespace rt::sdl {

class WindowPresence {
public:
    // In a browser a page that lost focus is still in front of the child (the address bar, a
    // tap outside the canvas): there only being hidden counts.
    explicit WindowPresence(bool focus_counts) : focus_counts_(focus_counts) {}

    // Returns whether the event changed whether the window is away.
    bool handle(const SDL_Event& event);
    bool away() const { return reasons_ != 0; }

private:
    enum Reason : unsigned { kHidden = 1, kMinimized = 2, kUnfocused = 4, kBackground = 8 };
    void set(Reason reason, bool on);

    bool focus_counts_;
    unsigned reasons_ = 0;
};

}  // namespace rt::sdl
