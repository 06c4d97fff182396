/*
 * Flattens the scene's visible components of four kinds into one list and sorts it by a key on
 * which no two items tie.
 */
#include "runtime/platform/sdl/draw_list.h"

#include <algorithm>
#include <tuple>

#include "runtime/media/particle_system.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/media/text.h"
#include "runtime/scene/scene.h"

namespace rt::sdl {

namespace {

bool visible(const Component& c) {
    return c.enabled() && !c.removal_pending() && c.object().active_in_hierarchy();
}

template <class T>
void add_all(const Scene& scene, DrawKind kind, std::vector<DrawItem>& out) {
    int sequence = 0;
    scene.each<T>([&](T* c) {
        if (visible(*c)) out.push_back({kind, c, c->order, c->object().serial(), sequence});
        // Hidden components are counted too, so hiding one does not renumber those after it.
        ++sequence;
    });
}

}  // namespace

void collect_draw_items(const Scene& scene, std::vector<DrawItem>& out) {
    out.clear();
    add_all<SpriteRenderer>(scene, DrawKind::Sprite, out);
    add_all<UiImage>(scene, DrawKind::Image, out);
    add_all<Text>(scene, DrawKind::Text, out);
    add_all<ParticleSystem>(scene, DrawKind::Particles, out);
    std::sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        // std::sort is not stable, so kind and sequence settle what order and serial leave equal:
        // on one object, a sprite precedes a text of the same order.
        return std::tie(a.order, a.serial, a.kind, a.sequence) <
               std::tie(b.order, b.serial, b.kind, b.sequence);
    });
}

}  // namespace rt::sdl
