/*
 * Folds what a frame's drawing depends on into one 64-bit FNV-1a hash: first the window and
 * camera, then each draw item through the helper for its kind. The hash depends on order, so
 * swapping two items shows as a change. A field that drawing comes to read must be hashed here
 * too, or a change in it goes unnoticed and the old frame stays up.
 */
#include "runtime/platform/sdl/frame_signature.h"

#include <cstring>
#include <string>

#include "runtime/media/materials.h"
#include "runtime/media/particle_system.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/media/text.h"
#include "runtime/scene/camera.h"
#include "runtime/scene/game_object.h"

namespace rt::sdl {

namespace {

// FNV-1a, fed a field at a time; floats by their bits, so any change at all shows.
class Fingerprint {
public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    // Hashes the object's raw bytes, so T must have no padding, whose bytes may differ between
    // equal values; structs go field by field instead.
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    // The length goes first so that neighbouring strings cannot run together: "ab" then "c" would
    // otherwise hash like "a" then "bc".
    void text(const std::string& s) {
        value(s.size());
        bytes(s.data(), s.size());
    }
    void colour(const Color& c) {
        value(c.r);
        value(c.g);
        value(c.b);
        value(c.a);
    }
    void vec(const Vec2& v) {
        value(v.x);
        value(v.y);
    }
    void vec(const Vec3& v) {
        value(v.x);
        value(v.y);
        value(v.z);
    }
    void matrix(const Affine& a) {
        bytes(a.m, sizeof a.m);
        vec(a.t);
    }
    std::uint64_t result() const { return h_; }

private:
    std::uint64_t h_ = 1469598103934665603ull;
};

void sprite(Fingerprint& f, const SpriteRenderer& s) {
    f.text(s.sprite);
    f.text(s.collection);
    f.colour(s.color);
    f.value(s.draw_floor);
    f.vec(s.size);
    f.value(s.tiled);
    // An untiled sprite leaves out the tile and the material's offset, so a scrolling material
    // does not make it count as changed.
    if (!s.tiled) return;
    f.vec(s.tile);
    f.vec(Materials::global().offset(s.material));
}

void image(Fingerprint& f, const UiImage& i) {
    f.text(i.sprite);
    f.colour(i.color);
    f.vec(i.size);
}

void text(Fingerprint& f, const Text& t) {
    f.text(t.text);
    f.value(t.font_size);
    f.colour(t.color);
    f.text(t.align);
    f.value(t.wrap_width);
}

void particles(Fingerprint& f, const ParticleSystem& p) {
    f.text(p.sprite);
    f.value(p.size_start);
    f.value(p.size_end);
    f.colour(p.color_start);
    f.colour(p.color_end);
    // The count marks where the list ends, and so where the next item's fields begin.
    f.value(p.particles().size());
    for (const Particle& q : p.particles()) {
        f.vec(q.position);
        f.value(q.age);
        f.value(q.lifetime);
    }
}

}  // namespace

std::uint64_t frame_signature(Vec2 output, const Color& border, const Camera* camera,
                              const std::vector<DrawItem>& items) {
    Fingerprint f;
    f.vec(output);
    f.colour(border);
    f.value(camera != nullptr);
    if (!camera) return f.result();
    f.matrix(camera->object().world_matrix());
    f.value(camera->size);
    f.value(camera->aspect);
    f.colour(camera->background);
    for (const DrawItem& item : items) {
        f.value(item.kind);
        // The address, not the contents: two components that look alike still hash apart.
        f.value(item.component);
        switch (item.kind) {
            case DrawKind::Sprite:
                sprite(f, static_cast<const SpriteRenderer&>(*item.component));
                break;
            case DrawKind::Image:
                image(f, static_cast<const UiImage&>(*item.component));
                break;
            case DrawKind::Text:
                text(f, static_cast<const Text&>(*item.component));
                break;
            case DrawKind::Particles:
                particles(f, static_cast<const ParticleSystem&>(*item.component));
                continue;  // particles are placed in the world, not by their object
        }
        f.matrix(item.component->object().world_matrix());
    }
    return f.result();
}

}  // namespace rt::sdl
