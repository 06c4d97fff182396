#pragma once
// A portrait window shows a picture asking to turn the device instead of a thin strip of game:
// the camera fills the window for the picture, the game is paused under it, and both come back
// as they were once the window is landscape again.
#include "runtime/script/script.h"

namespace game {

class RotateHint : public rt::Script {
    RT_COMPONENT(RotateHint)
public:
    rt::ObjectHandle picture;  // shown while portrait; covers and takes every press
    rt::ObjectHandle phone;    // the phone in the picture, turning
    // The picture's width in world units with a margin: a window narrower than that shows it
    // smaller, so the arrows never touch the window's edge.
    float fit_width = 5.6f;

    void update() override;
    void on_stop() override;

    bool showing() const { return showing_; }

private:
    void show(float window_aspect);
    void hide();
    void turn_phone();
    void fit_picture(float window_aspect);

    bool showing_ = false;
    float landscape_aspect_ = 16.0f / 9.0f;
    float paused_scale_ = 1;
};

}  // namespace game
