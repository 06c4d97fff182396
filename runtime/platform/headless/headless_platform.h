#pragma once
// No window, no audio device: fixed 1/60 s frames as fast as the machine runs them, nothing drawn.
// Input comes only from a driver (a scenario or the built-in player).
#include "runtime/platform/platform.h"

namespace rt {

class HeadlessPlatform : public Platform {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    bool poll(Input& input) override;
    void render(Engine& engine) override;
    double frame_seconds() override { return kFrameSeconds; }
    bool save_screenshot(Engine& engine, const std::string& path) override;

    long frames_rendered() const { return frames_rendered_; }

private:
    long frames_rendered_ = 0;
};

}  // namespace rt
