#pragma once
// The window's own frame pacing, so a still screen costs next to nothing whatever the driver.
//
// The loop never relies on vsync alone (a driver may have none, and then it spins): each frame
// is due one display period after the one before, and the loop waits until then. A frame whose
// pixels are those already on the screen is not drawn or presented at all. A frame where only
// ambient motion changed (endless sways, pulses, twinkles, scrolling backgrounds) is drawn at a
// lower rate, where those slow moves look the same; anything the child caused or waits for (a
// touch, a slide, a burst of particles, a new scene) is drawn at the full rate, and for a
// moment after it, so its end is never stepped.
//
// Times are seconds on any steady clock; the pacer reads none itself.
namespace rt::sdl {

enum class FrameChange {
    None,     // the same pixels as the frame on the screen
    Ambient,  // only looping effects moved
    Lively,   // something that must be seen at once
};

class FramePacer {
public:
    struct Rates {
        double frame_hz = 60;
        double ambient_hz = 20;
        // Lively frames go on at the full rate this long after the last lively cause.
        double lively_hold_seconds = 0.5;
    };

    FramePacer() : FramePacer(Rates{}) {}
    explicit FramePacer(Rates rates) : rates_(rates) {}

    // A frame begins at `now`.
    void frame_started(double now) {
        frame_length_ = now - frame_start_;
        frame_start_ = now;
    }
    // Whether the frame, whose pixels changed as told, is drawn and presented; a drawn frame is
    // counted as the last one shown.
    bool draw_now(FrameChange change, double now);
    // Seconds from `now` until the next frame is due: 0 when it is late already.
    double wait_seconds(double now) const;

    const Rates& rates() const { return rates_; }

private:
    Rates rates_;
    double frame_start_ = 0;
    double frame_length_ = 0;  // from the frame before to this one
    double last_drawn_ = -1e9;
    double last_lively_ = -1e9;
};

}  // namespace rt::sdl
