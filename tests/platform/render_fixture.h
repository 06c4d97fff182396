#pragma once
// A small scene drawn headless by the platform tests, and helpers to look at its pixels.
#include <memory>
#include <string>

#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/platform/sdl/sdl_platform.h"
#include "runtime/scene/camera.h"

namespace rt::test {

inline std::string render_fixtures() {
    return TIDY_TEST_FIXTURES "/render";
}

// A headless platform on the render fixtures, with problems collected instead of printed.
struct HeadlessWindow {
    // `every_frame`: render() draws each frame, as a window does, not only capture().
    explicit HeadlessWindow(int width = 1000, int height = 400, bool every_frame = false);
    std::unique_ptr<SdlPlatform> platform;
    std::vector<std::string> problems;
};

// A camera at z = -10 looking at the origin, background `kBackground`.
Camera* add_camera(Engine& engine);
SpriteRenderer* add_sprite(Engine& engine, const std::string& name, const std::string& image,
                           Vec3 position, Vec2 size, int order, float alpha = 1);

constexpr Color kBackground{0.6f, 0.8f, 1.0f, 1};

// The fixture scene: overlapping squares of known colour, order and alpha, a label and a
// burst of particles. Used by the pixel tests and for docs/screenshots/fixture.png.
void build_fixture_scene(Engine& engine);

// The pixel at a world point of the fixture camera.
sdl::Rgba pixel_at(const sdl::Image& image, Engine& engine, Vec2 world);
// Whether two colours are within `tolerance` in every channel.
bool near(sdl::Rgba a, sdl::Rgba b, int tolerance = 3);
sdl::Rgba rgba(const Color& c);
std::string describe(sdl::Rgba c);

}  // namespace rt::test
