#pragma once
// A tappable sprite: sprite, sound and scale feedback on press, and named calls on an authored
// target when a press starts and when a tap completes. A whole row of buttons can share one
// handler through ObjectNumber, passed as the calls' argument (0 passes none).
#include <functional>
#include <string>
#include <vector>

#include "runtime/scene/camera.h"
#include "runtime/script/script.h"

namespace rt {
class SpriteRenderer;
}  // namespace rt

namespace game {

class TapButton : public rt::Script {
    RT_COMPONENT(TapButton)
public:
    rt::Handle<rt::Camera> viewCamera;
    int ObjectNumber = 0;
    std::string buttonDownSprite;
    std::string buttonUpSprite;
    std::string buttonPressedSprite;
    std::string buttonDownSound;
    std::string buttonUpSound;
    std::string buttonPressedSound;
    rt::ObjectHandle targetObject;
    std::string TouchDown;
    std::string TouchUp;
    float targetScale = 1;
    float scaleTime = 0.1f;
    float pressedWaitTime = 0.1f;

    using Listener = std::function<void(TapButton&)>;
    std::vector<Listener> ButtonPressedEvent, ButtonAutoFireEvent, ButtonDownEvent, ButtonUpEvent;

    void start() override;
    void update() override;
    void on_enable() override;

    bool is_down() const { return buttonDown; }

private:
    // Where the press came from: -1 for the primary pointer, else a finger id.
    struct PointerState {
        bool active;
        rt::Vec2 position;
    };
    PointerState pointer(int finger) const;
    // Whether Picking sends a press at the window point to this button.
    bool takes_press_at(rt::Vec2 screen) const;
    // Whether the point lies over the button's collider, whatever is in front: a press under way
    // sliding off and back on.
    bool over_collider(rt::Vec2 screen) const;

    rt::Routine press(int finger);
    rt::Routine animate_scale(float from, float to);
    void play(const std::string& clip);
    void show_sprite(int id);
    void tell(const std::string& method);
    static void notify(const std::vector<Listener>& listeners, TapButton& self);

    rt::Handle<rt::SpriteRenderer> sprite;
    bool buttonDown = false;
    int buttonDownSpriteId = -1, buttonUpSpriteId = -1, buttonPressedSpriteId = -1;
    int fingerId = -1;
    rt::Vec3 defaultScale{1, 1, 1};
    bool pressed = false;
};

// Switches the object's tap button on or off; an object without one is left alone.
void enable_tap_button(rt::GameObject* o, bool on);

}  // namespace game
