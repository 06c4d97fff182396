/*
 * Registers the sprite's fields and translates between names and ids. Only the name is stored, in
 * `sprite`; an id is looked up on each call through the shared SpriteCollections.
 */
#include "runtime/media/sprite_renderer.h"

#include "runtime/media/sprite_collection.h"

namespace rt {

RT_REGISTER(SpriteRenderer) {
    c.field("sprite", &SpriteRenderer::sprite).asset_path();
    c.field("collection", &SpriteRenderer::collection).asset_path();
    c.field("color", &SpriteRenderer::color);
    c.field("order", &SpriteRenderer::order).within(-10000, 10000);
    c.field("size", &SpriteRenderer::size).within(0, 1000);
    c.field("tiled", &SpriteRenderer::tiled);
    c.field("tile", &SpriteRenderer::tile).within(0.01, 1000);
    c.field("material", &SpriteRenderer::material);
    c.field("backdrop", &SpriteRenderer::backdrop);
}

int SpriteRenderer::sprite_id() const {
    return sprite_id_of(sprite);
}

int SpriteRenderer::sprite_id_of(const std::string& name) const {
    const SpriteCollection* c = SpriteCollections::global().get(collection);
    // With no collection the answer is -1, the same as for an unknown name.
    return c ? c->id_of(name) : -1;
}

void SpriteRenderer::set_sprite_id(int id) {
    const SpriteCollection* c = SpriteCollections::global().get(collection);
    // An id out of range leaves `sprite` unchanged: with three names, only 0 to 2 are taken.
    if (c && id >= 0 && id < static_cast<int>(c->names.size())) sprite = c->names[id];
}

}  // namespace rt
