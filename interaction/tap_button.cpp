/*
 * Handles one press at a time as a coroutine. update() waits for a press that picking gives to
 * this button and starts press(), which follows that same pointer frame by frame until it lifts;
 * buttonDown shuts out further presses until the routine ends. start() prepares what the press
 * relies on: camera, sprite ids, collider and audio source. Progress is reported in two ways, by
 * named calls on targetObject and through the listener lists.
 */
#include "interaction/tap_button.h"

#include "runtime/engine.h"
#include "runtime/media/audio_source.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"

namespace game {

namespace {
constexpr float kNewColliderDepth = 0.2f;
}  // namespace

RT_REGISTER(TapButton) {
    c.field("viewCamera", &TapButton::viewCamera);
    c.field("ObjectNumber", &TapButton::ObjectNumber);
    c.field("buttonDownSprite", &TapButton::buttonDownSprite);
    c.field("buttonUpSprite", &TapButton::buttonUpSprite);
    c.field("buttonPressedSprite", &TapButton::buttonPressedSprite);
    c.field("buttonDownSound", &TapButton::buttonDownSound);
    c.field("buttonUpSound", &TapButton::buttonUpSound);
    c.field("buttonPressedSound", &TapButton::buttonPressedSound);
    c.field("targetObject", &TapButton::targetObject);
    c.field("TouchDown", &TapButton::TouchDown);
    c.field("TouchUp", &TapButton::TouchUp);
    c.field("targetScale", &TapButton::targetScale);
    c.field("scaleTime", &TapButton::scaleTime);
    c.field("pressedWaitTime", &TapButton::pressedWaitTime);
    c.field("buttonDown", &TapButton::buttonDown);
    c.field("buttonDownSpriteId", &TapButton::buttonDownSpriteId);
    c.field("buttonUpSpriteId", &TapButton::buttonUpSpriteId);
    c.field("buttonPressedSpriteId", &TapButton::buttonPressedSpriteId);
    c.field("fingerId", &TapButton::fingerId);
    c.field("pressed", &TapButton::pressed);
}

void TapButton::start() {
    // An assigned camera is kept; otherwise the nearest one on this object or its ancestors is
    // used, and the main camera only after those.
    if (!viewCamera) {
        for (rt::GameObject* p = &object(); p && !viewCamera; p = p->parent())
            if (auto* cam = p->get<rt::Camera>()) viewCamera = rt::Handle<rt::Camera>(cam);
        if (!viewCamera) viewCamera = rt::Handle<rt::Camera>(engine().main_camera());
    }
    if (auto* s = object().get<rt::SpriteRenderer>()) {
        sprite = rt::Handle<rt::SpriteRenderer>(s);
        // Ids of the sprite's collection; an empty name gives -1.
        auto id_of = [s](const std::string& name) {
            return name.empty() ? -1 : s->sprite_id_of(name);
        };
        buttonDownSpriteId = id_of(buttonDownSprite);
        buttonUpSpriteId = id_of(buttonUpSprite);
        buttonPressedSpriteId = id_of(buttonPressedSprite);
    }
    if (!object().get<rt::BoxCollider>()) {
        auto* box = object().add<rt::BoxCollider>();
        if (auto* s = sprite.get()) box->size = {s->size.x, s->size.y, kNewColliderDepth};
        // Set again for the case without a sprite, where width and height keep the new collider's
        // own defaults.
        box->size.z = kNewColliderDepth;
    }
    const bool has_sound =
        !buttonDownSound.empty() || !buttonUpSound.empty() || !buttonPressedSound.empty();
    if (has_sound && !object().get<rt::AudioSource>()) object().add<rt::AudioSource>();
}

void TapButton::on_enable() {
    // update() ignores input while this is set, so a press cut short before its last line would
    // otherwise leave the button dead after it is enabled again.
    buttonDown = false;
}

bool TapButton::takes_press_at(rt::Vec2 screen) const {
    const rt::Camera* camera = viewCamera.get();
    if (!camera) return false;
    // The press goes where any other press would: what is in front, or level and drawn above,
    // takes it instead.
    const rt::BoxCollider* picked = engine().picking().pick(screen, *camera);
    return picked && &picked->object() == &object();
}

bool TapButton::over_collider(rt::Vec2 screen) const {
    const rt::Camera* camera = viewCamera.get();
    const auto* box = object().get<rt::BoxCollider>();
    return camera && box && engine().picking().over(*box, screen, *camera);
}

void TapButton::update() {
    if (buttonDown) return;
    const rt::Input& in = engine().input();
    if (in.multi_touch()) {
        for (const rt::Touch& t : in.touches()) {
            if (t.phase != rt::TouchPhase::Began || !takes_press_at(t.position)) continue;
            start_routine(press(t.finger_id));
            // Leaves after the first match, so neither a second finger nor the primary pointer
            // check below can start another press in the same frame.
            return;
        }
    }
    if (in.pointer_went_down() && takes_press_at(in.pointer_position())) start_routine(press(-1));
}

TapButton::PointerState TapButton::pointer(int finger) const {
    const rt::Input& in = engine().input();
    if (finger < 0) return {in.pointer_held(), in.pointer_position()};
    const rt::Touch* t = in.touch(finger);
    // A finger no longer in the touch list counts as lifted. The position is then of no use to
    // press(), which reads it only while active is true.
    if (!t || t->phase == rt::TouchPhase::Ended || t->phase == rt::TouchPhase::Canceled)
        return {false, t ? t->position : rt::Vec2{}};
    return {true, t->position};
}

rt::Routine TapButton::animate_scale(float from, float to) {
    const float begin = engine().clock().real_time();
    for (;;) {
        const float t = engine().clock().real_time() - begin;
        if (t >= scaleTime) break;
        const float k = rt::lerp(from, to, rt::clamp01(scaleTime > 0 ? t / scaleTime : 1));
        object().set_local_scale(defaultScale * k);
        co_await rt::next_frame();
    }
    object().set_local_scale(defaultScale * to);
}

void TapButton::play(const std::string& clip) {
    if (clip.empty()) return;
    if (auto* audio = object().get<rt::AudioSource>()) audio->play_one_shot(clip, 1);
}

void TapButton::show_sprite(int id) {
    // -1 stands for a sprite that was not named, so the current one stays.
    if (id == -1) return;
    if (auto* s = sprite.get()) s->set_sprite_id(id);
}

void TapButton::tell(const std::string& method) {
    if (method.empty()) return;
    rt::Arg arg = ObjectNumber != 0 ? rt::Arg{ObjectNumber} : rt::Arg{};
    rt::call_named(targetObject.get(), method, arg);
}

void TapButton::notify(const std::vector<Listener>& listeners, TapButton& self) {
    // Iterates over a copy, because a listener may add or remove listeners while it runs.
    for (const auto& l : std::vector<Listener>(listeners)) l(self);
}

rt::Routine TapButton::press(int finger) {
    buttonDown = true;
    pressed = true;
    fingerId = finger;
    // Read afresh for each press and before any scaling, so a size changed between presses becomes
    // the new base.
    defaultScale = object().local_scale();
    const bool scales = targetScale != 1;
    if (scales) co_await animate_scale(1, targetScale);
    play(buttonDownSound);
    show_sprite(buttonDownSpriteId);
    tell(TouchDown);
    notify(ButtonDownEvent, *this);

    // A pointer lifted during the scale-up above is first noticed here: the loop body never runs,
    // pressed is still true, and the press counts as a completed tap.
    for (PointerState p = pointer(finger); p.active; p = pointer(finger)) {
        const bool over = over_collider(p.position);
        if (!pressed && over) {  // slid back on: feedback again, but no second TouchDown
            if (scales) co_await animate_scale(1, targetScale);
            play(buttonDownSound);
            show_sprite(buttonDownSpriteId);
            notify(ButtonDownEvent, *this);
            pressed = true;
        } else if (pressed && !over) {  // slid off
            if (scales) co_await animate_scale(targetScale, 1);
            play(buttonUpSound);
            show_sprite(buttonUpSpriteId);
            notify(ButtonUpEvent, *this);
            pressed = false;
        } else if (pressed) {
            // Sent once per frame while held over the button, but not in a frame that handled
            // sliding on or off.
            notify(ButtonAutoFireEvent, *this);
        }
        co_await rt::next_frame();
    }

    // The last frame in which the pointer was held decides this; the release position itself is
    // not tested.
    if (pressed) {  // released over the button: a completed tap
        if (scales) co_await animate_scale(targetScale, 1);
        play(buttonPressedSound);
        show_sprite(buttonPressedSpriteId);
        if (targetObject) tell(TouchUp);
        notify(ButtonUpEvent, *this);
        notify(ButtonPressedEvent, *this);
        // TouchUp or a listener may have switched the object off; the pause and the return to the
        // up sprite are then skipped.
        if (object().active_in_hierarchy()) {
            co_await rt::real_seconds(pressedWaitTime);
            show_sprite(buttonUpSpriteId);
        }
    }
    // Cleared only after the pause, so presses made during pressedWaitTime are ignored.
    buttonDown = false;
}

void enable_tap_button(rt::GameObject* o, bool on) {
    if (!o) return;
    if (auto* button = o->get<TapButton>()) button->set_enabled(on);
}

}  // namespace game
