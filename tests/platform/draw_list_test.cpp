// What a frame draws and in which order.
#include <gtest/gtest.h>

#include "runtime/engine.h"
#include "runtime/media/particle_system.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/media/text.h"
#include "runtime/platform/sdl/draw_list.h"

namespace rt::sdl {
namespace {

// Pictures, text, interface images and particles share one ordering whatever their type, so equal
// orders are set up between different types here.
TEST(DrawList, ByOrderThenCreationSkippingHiddenThings) {
    Engine engine;
    Scene& scene = engine.scene();
    auto sprite = [&](const char* name, int order) {
        SpriteRenderer* s = scene.create(name)->add<SpriteRenderer>();
        s->order = order;
        return s;
    };
    SpriteRenderer* top = sprite("top", 10);
    SpriteRenderer* first = sprite("first", 0);
    GameObject* label = scene.create("label");
    Text* text = label->add<Text>();
    text->order = 0;  // same order as "first", made later: after it
    SpriteRenderer* below = sprite("below", -5);
    sprite("disabled", 1)->set_enabled(false);
    GameObject* parent = scene.create("hidden parent");
    // The child stays enabled itself; only its inactive parent keeps it out of the list.
    SpriteRenderer* child = scene.create("child", parent)->add<SpriteRenderer>();
    parent->set_active(false);
    ParticleSystem* sparks = scene.create("sparks")->add<ParticleSystem>();
    sparks->order = 10;
    UiImage* panel = scene.create("panel")->add<UiImage>();
    panel->order = -5;
    SpriteRenderer* removed = sprite("removed", 3);
    removed->object().remove(removed);

    std::vector<DrawItem> items;
    collect_draw_items(scene, items);
    std::vector<const Component*> got;
    for (const DrawItem& i : items) got.push_back(i.component);
    // Order -5 comes first with below ahead of panel, because below was created earlier. Then come
    // first and text at 0, and top and sparks at 10.
    const std::vector<const Component*> want = {below, panel, first, text, top, sparks};
    EXPECT_EQ(got, want);
    (void)child;

    parent->set_active(true);
    // The same vector is passed again while it still holds six items. Seven are expected, so
    // collecting must replace the old contents, not append to them.
    collect_draw_items(scene, items);
    EXPECT_EQ(items.size(), want.size() + 1);
}

}  // namespace
}  // namespace rt::sdl
