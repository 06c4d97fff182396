/*
 * Changes how an object looks through its sprite renderer or a child, and does nothing when that
 * renderer or child is missing.
 */
#include "interaction/appearance.h"

#include "runtime/media/sprite_renderer.h"
#include "runtime/scene/game_object.h"

namespace game {

void set_alpha(rt::GameObject* o, float alpha) {
    if (!o) return;
    if (auto* s = o->get<rt::SpriteRenderer>()) s->color = {1, 1, 1, alpha};
}

void set_sprite(rt::GameObject* o, const std::string& image) {
    if (!o) return;
    if (auto* s = o->get<rt::SpriteRenderer>()) s->sprite = image;
}

void show_sprite(rt::GameObject* o, bool on) {
    if (!o) return;
    // Switches just the renderer, so the object itself stays active, unlike the child in
    // show_child.
    if (auto* s = o->get<rt::SpriteRenderer>()) s->set_enabled(on);
}

void show_child(rt::GameObject* o, int index, bool on) {
    if (!o) return;
    if (rt::GameObject* c = o->child(index)) c->set_active(on);
}

}  // namespace game
