#include "runtime/platform/sdl/frame_pacer.h"

namespace rt::sdl {

bool FramePacer::draw_now(FrameChange change, double now) {
    if (change == FrameChange::Lively) last_lively_ = now;
    if (change == FrameChange::None) return false;
    const bool held = now - last_lively_ < rates_.lively_hold_seconds;
    // Half a frame's grace: a frame that comes a little early, by the clock's jitter or because
    // frames come slower than the display's, is drawn rather than the one after it, which would
    // leave the ambient motion slower than its rate.
    const double grace = frame_length_ > 0 && frame_length_ < 1 ? frame_length_ / 2 : 0;
    const double ambient_gap = 1 / rates_.ambient_hz - grace - 1e-6;
    if (change == FrameChange::Ambient && !held && now - last_drawn_ < ambient_gap) return false;
    last_drawn_ = now;
    return true;
}

double FramePacer::wait_seconds(double now) const {
    const double due = frame_start_ + 1 / rates_.frame_hz;
    return due > now ? due - now : 0;
}

}  // namespace rt::sdl
