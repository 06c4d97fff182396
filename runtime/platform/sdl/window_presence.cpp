/*
 * Folds SDL window and app events into the bit mask reasons_ through set(), and reports just those
 * that take it from zero to non-zero or back. Minimising (2) and then losing focus (4) gives 6,
 * and restoring leaves 4: of these three events handle() returns true for the first alone, and
 * again once focus returns.
 */
#include "runtime/platform/sdl/window_presence.h"

namespace rt::sdl {

bool WindowPresence::handle(const SDL_Event& e) {
    const bool was_away = away();
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            set(kBackground, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            set(kBackground, false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_HIDDEN:
                    set(kHidden, true);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                    set(kHidden, false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    set(kMinimized, true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    set(kMinimized, false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Only setting the bit depends on focus_counts_; clearing one that was never
                    // set changes nothing.
                    if (focus_counts_) set(kUnfocused, true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    set(kUnfocused, false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return away() != was_away;
}

void WindowPresence::set(Reason reason, bool on) {
    // Other reasons keep their bits, and a repeated event leaves the mask as it was.
    reasons_ = on ? reasons_ | reason : reasons_ & ~static_cast<unsigned>(reason);
}

}  // namespace rt::sdl
