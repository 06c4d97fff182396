#pragma once
// What the game loop needs of a platform: events in, frames out, and the time between frames.
#include <string>

namespace rt {

class Engine;
class Input;

class Platform {
public:
    virtual ~Platform() = default;
    // Reads the window's and the devices' events into `input`; false once the window is closed.
    virtual bool poll(Input& input) = 0;
    // Draws the current frame.
    virtual void render(Engine& engine) = 0;
    // Real seconds for the next frame (headless: a fixed 1/60).
    virtual double frame_seconds() = 0;
    // Returns when the next frame is due. A window paces its own frames, so that a driver
    // without vsync does not spin; elsewhere (headless, the browser's animation frames) at once.
    virtual void wait_for_next_frame() {}
    // Writes a PNG of the last frame drawn; false (with a message) when it cannot.
    virtual bool save_screenshot(Engine& engine, const std::string& path) = 0;
    // The window is put away (hidden, in the background, or behind another window on a
    // desktop) and has had its last frame: the loop holds the game until it is back.
    virtual bool put_away() const { return false; }
};

}  // namespace rt
