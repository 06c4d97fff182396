#include "runtime/input/picking.h"

#include <cmath>
#include <limits>

#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/raycast.h"
#include "runtime/physics/script_calls.h"
#include "runtime/scene/camera.h"

namespace rt {

namespace {

// Hits closer together than this are at the same depth; the drawing order decides between them.
constexpr float kSameDepth = 1e-4f;

int drawing_order(const BoxCollider& c) {
    const SpriteRenderer* sprite = c.object().get<SpriteRenderer>();
    return sprite ? sprite->order : 0;
}

// Whether a press should go to `a` rather than `b`.
bool in_front(const Hit& a, const Hit& b) {
    if (std::abs(a.distance - b.distance) > kSameDepth) return a.distance < b.distance;
    const int oa = drawing_order(*a.collider), ob = drawing_order(*b.collider);
    if (oa != ob) return oa > ob;
    return a.collider->id() > b.collider->id();  // made later, drawn later
}

}  // namespace

void Picking::update() {
    const Input& in = engine_.input();
    if (in.pointer_went_down()) {
        if (pressing()) release();  // the release of an earlier press came in this frame too
        press();
        if (!in.pointer_held()) release();  // pressed and let go within one frame
        return;
    }
    if (!pressing()) return;
    if (in.pointer_held())
        drag();
    else
        release();
}

BoxCollider* Picking::pick(Vec2 screen) const {
    Camera* camera = engine_.main_camera();
    return camera ? pick(screen, *camera) : nullptr;
}

BoxCollider* Picking::pick(Vec2 screen, const Camera& camera) const {
    // Beside the play area only backdrop is drawn: a press there finds nothing, not something
    // waiting unseen out of the play.
    const Vec2 window = engine_.input().screen_size();
    const Viewport play = camera.viewport(window);
    if (screen.x < play.x || screen.y < play.y || screen.x > play.x + play.width ||
        screen.y > play.y + play.height)
        return nullptr;
    return pick(camera.screen_ray(screen, window));
}

bool Picking::over(const BoxCollider& collider, Vec2 screen, const Camera& camera) const {
    const Ray ray = camera.screen_ray(screen, engine_.input().screen_size());
    return raycast(ray, collider, std::numeric_limits<float>::max());
}

BoxCollider* Picking::pick(const Ray& ray) const {
    raycast_all(engine_.scene(), ray, std::numeric_limits<float>::max(), hits_);
    const Hit* best = nullptr;
    for (const Hit& h : hits_)
        if (!best || in_front(h, *best)) best = &h;
    return best ? best->collider : nullptr;
}

void Picking::clear() {
    pressed_.clear();
}

void Picking::press() {
    pressed_.clear();
    BoxCollider* collider = pick(engine_.input().pointer_position());
    if (!collider) return;
    GameObject& object = collider->object();
    // Remember who heard the press before telling them: a down handler may remove itself.
    // Straight from the object's components, not a list made for the press.
    for (const auto& c : object.components()) {
        if (!c->is_script() || c->removal_pending()) continue;
        auto* s = static_cast<Script*>(c.get());
        if (reachable(*s)) pressed_.emplace_back(s);
    }
    telling_.assign(pressed_.begin(), pressed_.end());
    for (const auto& h : telling_)
        if (Script* s = h.get(); s && reachable(*s)) s->on_pointer_down();
}

void Picking::drop_unreachable() {
    std::erase_if(pressed_, [](const Handle<Script>& h) { return !h || !reachable(*h); });
}

void Picking::drag() {
    drop_unreachable();
    // Told from a copy kept between frames: a handler may end the press, and a drag comes
    // every frame, so the copy must not cost an allocation each time.
    telling_.assign(pressed_.begin(), pressed_.end());
    for (const auto& h : telling_)
        if (Script* s = h.get(); s && reachable(*s)) s->on_pointer_drag();
    drop_unreachable();
}

void Picking::release() {
    drop_unreachable();
    telling_.swap(pressed_);
    pressed_.clear();
    for (const auto& h : telling_)
        if (Script* s = h.get(); s && reachable(*s)) s->on_pointer_up();
}

}  // namespace rt
