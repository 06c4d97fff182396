#include "interaction/grip.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/script_calls.h"

namespace game {

namespace {
constexpr const char* kGripName = "grip";
// A small finger needs 7 % of the play area's height (10 units) each way to land on a thing.
constexpr float kFingerSize = 0.7f;

// How large one local unit of the object is in the world, along its own x and y.
rt::Vec2 world_scale(const rt::GameObject& o) {
    const rt::Affine m = o.world_matrix();
    const rt::Vec3 x = m.apply_vector({1, 0, 0}), y = m.apply_vector({0, 1, 0});
    return {std::hypot(x.x, x.y), std::hypot(y.x, y.y)};
}

// The picture, grown to a finger's size where it is smaller, in the object's own units: the
// size follows the object's scale, so a squash or a shrink never makes it too small.
bool covers(const rt::BoxCollider& box, rt::Vec2 size) {
    constexpr float kSlack = 0.15f;
    return box.size.x + kSlack >= size.x && box.size.y + kSlack >= size.y &&
           std::abs(box.offset.x) <= kSlack && std::abs(box.offset.y) <= kSlack;
}

// Where the tool's own box already covers its picture, the grip only tops that box up to a
// finger's size: neighbours laid out box to box stay apart.
rt::Vec2 grip_size(const rt::GameObject& tool, const rt::SpriteRenderer& sprite,
                   const rt::BoxCollider& own) {
    const rt::Vec2 picture{sprite.size.x, sprite.size.y};
    const rt::Vec2 base = covers(own, picture) ? rt::Vec2{own.size.x, own.size.y} : picture;
    const rt::Vec2 scale = world_scale(tool);
    const auto at_least = [](float drawn, float unit) {
        return unit > 1e-4f ? std::max(drawn, kFingerSize / unit) : drawn;
    };
    return {at_least(base.x, scale.x), at_least(base.y, scale.y)};
}

// With room to spare: a tool dips to about 0.86 of its size as it bounces back from a press or
// a drop, and must stay finger-sized through it. Its scale also changes over its life (shelved,
// held, parked), so it must be large enough both at its own size and at the size it starts with.
bool finger_sized(const rt::GameObject& tool, const rt::BoxCollider& box) {
    constexpr float kBounceRoom = 1.25f;
    const rt::Vec2 scale = world_scale(tool);
    const float least = kFingerSize * kBounceRoom;
    return std::min(box.size.x, box.size.x * scale.x) >= least &&
           std::min(box.size.y, box.size.y * scale.y) >= least;
}
}  // namespace

RT_REGISTER(Grip) {}

void add_grip(rt::GameObject& tool) {
    auto* sprite = tool.get<rt::SpriteRenderer>();
    auto* own = tool.get<rt::BoxCollider>();
    if (!sprite || !own) return;
    if (covers(*own, {sprite->size.x, sprite->size.y}) && finger_sized(tool, *own)) return;
    for (rt::GameObject* c : tool.children())
        if (c->name() == kGripName) return;
    rt::GameObject* grip = tool.scene().create(kGripName, &tool);
    grip->set_local_position({0, 0, 0});
    auto* box = grip->add<rt::BoxCollider>();
    const rt::Vec2 size = grip_size(tool, *sprite, *own);
    box->size = {size.x, size.y, own->size.z};
    grip->add<Grip>()->fit_after_frame();
}

void Grip::update() {
    rt::GameObject* tool = object().parent();
    auto* own = tool ? tool->get<rt::BoxCollider>() : nullptr;
    if (auto* box = object().get<rt::BoxCollider>()) box->set_enabled(own && own->live());
    fit_after_frame();
}

void Grip::fit_after_frame() {
    // Once the frame's tweens have scaled the tool and its scripts have woken or put to sleep its
    // own box, so the next press meets what is drawn.
    engine().between_frames<Grip, &Grip::fit>(*this);
}

void Grip::fit() {
    rt::GameObject* tool = object().parent();
    auto* own = tool ? tool->get<rt::BoxCollider>() : nullptr;
    auto* sprite = tool ? tool->get<rt::SpriteRenderer>() : nullptr;
    auto* box = object().get<rt::BoxCollider>();
    if (!box) return;
    box->set_enabled(own && own->live());
    if (!own || !sprite) return;
    const rt::Vec2 size = grip_size(*tool, *sprite, *own);
    box->size.x = size.x;
    box->size.y = size.y;
}

template <class F>
void Grip::tell_pressed(F handler) {
    // Iterates over a copy, since a handler could lead back here and change pressed_. A script
    // destroyed or made unreachable since the press is skipped.
    const auto told = pressed_;
    for (const auto& h : told)
        if (rt::Script* s = h.get(); s && rt::reachable(*s)) handler(*s);
}

void Grip::on_pointer_down() {
    pressed_.clear();
    if (rt::GameObject* tool = object().parent())
        for (rt::Script* s : tool->get_all<rt::Script>())
            if (rt::reachable(*s)) pressed_.emplace_back(s);
    tell_pressed([](rt::Script& s) { s.on_pointer_down(); });
}

void Grip::on_pointer_drag() {
    tell_pressed([](rt::Script& s) { s.on_pointer_drag(); });
}

void Grip::on_pointer_up() {
    tell_pressed([](rt::Script& s) { s.on_pointer_up(); });
    pressed_.clear();
}

}  // namespace game
