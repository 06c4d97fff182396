#pragma once
// The whole tool is the handle: a tool whose own collider covers only its cleaning part (the
// duster's head, the brush's bristles) gets a child "grip" with a solid box the size of its
// picture, and a press anywhere on the picture reaches the tool's drag controller. Only the
// tool's own collider, or its collider child, cleans: the grip has no contact script, so no rule
// is ever chosen for it. A picture smaller than a small finger (7 % of the play area's height
// each way) gets a grip that size around it, kept so as the tool's scale changes.
#include <vector>

#include "runtime/script/script.h"

namespace game {

class Grip : public rt::Script {
    RT_COMPONENT(Grip)
public:
    // Pressable only while the tool is draggable (its own collider is live).
    void update() override;
    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;

    // Sizes the box to the tool's picture, at least a finger's size at the tool's scale now, and
    // makes it pressable only while the tool's own box is.
    void fit();
    // Fits the box once the frame is over, whatever scaled the tool during it.
    void fit_after_frame();

private:
    // The tool's scripts told of the press: only they hear the rest of it, as with a press on
    // the tool itself.
    template <class F>
    void tell_pressed(F handler);
    std::vector<rt::Handle<rt::Script>> pressed_;
};

// Gives the tool its grip when its own collider leaves part of its picture uncovered or is
// smaller than a finger; once.
void add_grip(rt::GameObject& tool);

}  // namespace game
