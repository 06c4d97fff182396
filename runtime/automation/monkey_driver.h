#pragma once
// A monkey at the screen: for a stretch of game time it sends seeded random presses, drags,
// taps, holds and back keys anywhere on the whole window, then hands the run to `then` (the
// built-in player, which must still finish the level) or, with nobody to hand it to, ends it
// with 0. The same seed makes the same gestures on the same frames.
//
// It never presses the buttons in `avoid`: the quit confirmation would end the run and leave
// nothing for the built-in player to prove.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "runtime/platform/driver.h"
#include "runtime/scene/math.h"

namespace rt::automation {

struct MonkeyOptions {
    double seconds = 10;  // game seconds of monkey business
    std::uint64_t seed = 1;
    std::vector<std::string> avoid = {"yesbtn"};
};

class MonkeyDriver : public Driver {
public:
    MonkeyDriver(MonkeyOptions options, std::unique_ptr<Driver> then, std::ostream& out);

    std::optional<int> before_frame(Engine& engine, Platform& platform) override;
    std::optional<int> after_frame(Engine& engine, Platform& platform) override;
    bool reads_events() const override { return then_ && then_->reads_events(); }

    int gestures() const { return gestures_; }

private:
    enum class Kind { Tap, Drag, Hold, Back, Pause };
    struct Gesture {
        Kind kind = Kind::Pause;
        Vec2 from, to;
        int frames = 0;  // frames the gesture lasts
        int frame = 0;   // frames done
    };

    Gesture next_gesture(Vec2 screen);
    Vec2 random_point(Vec2 screen);
    bool near_avoided(Engine& engine, Vec2 point) const;
    void play(Engine& engine, Gesture& g);
    std::optional<int> hand_over(Engine& engine);

    MonkeyOptions options_;
    std::unique_ptr<Driver> then_;
    std::ostream& out_;
    std::mt19937_64 rng_;
    Gesture current_;
    double started_ = -1;
    bool handed_over_ = false;
    int gestures_ = 0;
};

}  // namespace rt::automation
