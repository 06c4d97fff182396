/*
 * Builds the scene the platform tests draw and turns points of its captured picture into colours
 * they can compare. A headless window supplies the platform, the scene builder fills a separate
 * engine with a camera, sprites, a label and sparks, and a capture joins the two. World points are
 * then mapped through that engine's main camera, so the camera must exist before a pixel is looked
 * up.
 */
#include "tests/platform/render_fixture.h"

#include <cstdlib>
#include <sstream>

#include "runtime/media/particle_system.h"
#include "runtime/media/text.h"
#include "runtime/platform/sdl/sdl_handles.h"

namespace rt::test {

HeadlessWindow::HeadlessWindow(int width, int height, bool every_frame) {
    SdlOptions o;
    o.title = "fixture";
    o.assets_dir = render_fixtures();
    o.headless = true;
    o.width = width;
    o.height = height;
    o.render_every_frame = every_frame;
    // The callback keeps a pointer to this object, so the window must stay where it was built
    // while its platform can still report.
    o.report = [this](const std::string& m) { problems.push_back(m); };
    platform = std::make_unique<SdlPlatform>(o);
}

Camera* add_camera(Engine& engine) {
    GameObject* o = engine.scene().create("Main Camera");
    o->set_local_position({0, 0, -10});
    Camera* c = o->add<Camera>();
    c->background = kBackground;
    return c;
}

SpriteRenderer* add_sprite(Engine& engine, const std::string& name, const std::string& image,
                           Vec3 position, Vec2 size, int order, float alpha) {
    GameObject* o = engine.scene().create(name);
    o->set_local_position(position);
    SpriteRenderer* s = o->add<SpriteRenderer>();
    s->sprite = image;
    s->size = size;
    s->order = order;
    s->color.a = alpha;
    return s;
}

void build_fixture_scene(Engine& engine) {
    add_camera(engine);
    // Red is made before blue but has the higher order, so it must still be on top.
    add_sprite(engine, "red", "red.svg", {0, 0, 0}, {3, 3}, 2);
    // Blue spans x from -4 to 0 and red from -1.5 to 1.5, so they overlap between -1.5 and 0.
    add_sprite(engine, "blue", "blue.svg", {-2, 0, 0}, {4, 4}, 0);
    add_sprite(engine, "green", "green.svg", {1.5f, 1.5f, 0}, {3, 3}, 1, 0.5f);
    // Equal orders: the later one is drawn on top.
    add_sprite(engine, "yellow", "yellow.svg", {4, -3, 0}, {1, 1}, 5);
    // Cyan starts at x = 4 and yellow ends at 4.5; only that strip shows which of them wins.
    add_sprite(engine, "cyan", "cyan.svg", {4.5f, -3, 0}, {1, 1}, 5);

    GameObject* label = engine.scene().create("label");
    label->set_local_position({0, 4, 0});
    Text* t = label->add<Text>();
    t->text = "Tidy Up";
    t->font_size = 1;

    GameObject* sparks = engine.scene().create("sparks");
    sparks->set_local_position({-5.5f, 2.5f, 0});
    ParticleSystem* p = sparks->add<ParticleSystem>();
    p->burst = 40;
    p->gravity = 0;
    p->color_start = {1, 0.6f, 0.1f, 1};
    p->color_end = {1, 0.9f, 0.3f, 0.6f};
    p->play();
    // Twenty steps, a third of a second, let the burst spread before the capture; play() has to
    // come first.
    for (int i = 0; i < 20; ++i) engine.step(1.0 / 60);
}

sdl::Rgba pixel_at(const sdl::Image& image, Engine& engine, Vec2 world) {
    Camera* c = engine.main_camera();
    const Vec2 s = c->world_to_screen(
        {world.x, world.y, 0}, {static_cast<float>(image.width), static_cast<float>(image.height)});
    // The casts drop the fraction, picking the pixel that contains the point.
    return image.at(static_cast<int>(s.x), static_cast<int>(s.y));
}

bool near(sdl::Rgba a, sdl::Rgba b, int tolerance) {
    // Channels are promoted to int before subtracting, so 3 - 250 gives -247 and a distance of 247
    // rather than wrapping.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

sdl::Rgba rgba(const Color& c) {
    return {sdl::to_byte(c.r), sdl::to_byte(c.g), sdl::to_byte(c.b), sdl::to_byte(c.a)};
}

std::string describe(sdl::Rgba c) {
    std::ostringstream s;
    // Without the casts a byte channel would print as a character, 65 as "A".
    s << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
    return s.str();
}

}  // namespace rt::test
