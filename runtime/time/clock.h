#pragma once
// Game and real clocks. The game clock runs at time_scale (0 pauses the game); the real clock
// always follows the frames as they come.

namespace rt {

class Clock {
public:
    // Advances both clocks by one frame of real_dt seconds.
    void advance(double real_dt) {
        real_dt_ = real_dt;
        game_dt_ = real_dt * time_scale_;
        real_time_ += real_dt_;
        game_time_ += game_dt_;
        ++frame_;
    }

    float time() const { return static_cast<float>(game_time_); }
    float delta_time() const { return static_cast<float>(game_dt_); }
    float real_time() const { return static_cast<float>(real_time_); }
    float real_delta_time() const { return static_cast<float>(real_dt_); }
    double game_seconds() const { return game_time_; }
    // The frame's game time in full precision, for sums that must not drift (the physics steps).
    double game_delta_seconds() const { return game_dt_; }
    double real_seconds() const { return real_time_; }
    long frame() const { return frame_; }

    float time_scale() const { return static_cast<float>(time_scale_); }
    void set_time_scale(float s) { time_scale_ = s < 0 ? 0 : s; }

private:
    double game_time_ = 0, real_time_ = 0;
    double game_dt_ = 0, real_dt_ = 0;
    double time_scale_ = 1;
    long frame_ = 0;
};

}  // namespace rt
