#pragma once
// What a frame draws, in order: every enabled sprite, interface image, text and particle system
// on an active object, by drawing order, ties in the order their objects were created.
#include <cstdint>
#include <vector>

namespace rt {
class Component;
class Scene;
}  // namespace rt

namespace rt::sdl {

enum class DrawKind { Sprite, Image, Text, Particles };

struct DrawItem {
    DrawKind kind;
    const Component* component;
    int order;
    std::uint64_t serial;  // the object's creation order
    int sequence;          // the component's place among those of its kind
};

// Clears `out` and fills it, sorted; a caller that keeps `out` allocates nothing frame to frame.
void collect_draw_items(const Scene& scene, std::vector<DrawItem>& out);

}  // namespace rt::sdl
