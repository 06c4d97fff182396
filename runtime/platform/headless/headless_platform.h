#pragma once
// No window, no audio device: fixed 1/60 s frames as fast as the machine runs them, nothing drawn.
// Input comes only from a driver (a scenario or the built-in player).
#include "runtime/platform/platform.h"
#include "runtime/scene/math.h"

namespace rt {

class HeadlessPlatform : public Platform {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // The size of the window it stands in for, as the game reads it.
    explicit HeadlessPlatform(Vec2 screen = {1280, 720}) : screen_(screen) {}

    bool poll(Input& input) override;
    void render(Engine& engine) override;
    double frame_seconds() override { return kFrameSeconds; }
    bool save_screenshot(Engine& engine, const std::string& path) override;

    long frames_rendered() const { return frames_rendered_; }

private:
    long frames_rendered_ = 0;
    Vec2 screen_;
};

}  // namespace rt
