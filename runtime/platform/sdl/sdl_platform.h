#pragma once
// The game's window: an SDL2 window and renderer that draws the scene through the main camera,
// reads the mouse, touches and keys, and keeps the frame clock.
//
//     auto platform = rt::make_sdl_platform({.title = "Tidy Up", .headless = false});
//     if (!platform) return 1;  // the reason is on stderr
//     while (platform->poll(engine.input())) { engine.step(platform->frame_seconds());
//                                               platform->render(engine); }
//
// A window run on a machine without a display fails with NoDisplayError rather than running
// unseen on a driver that shows nothing; a video driver chosen in SDL_VIDEODRIVER is honoured.
//
// Headless (`headless`): SDL's dummy video driver and its software renderer, no vsync, fixed
// 1/60 s frames, so a machine without a screen takes real pictures. Headless frames are only
// drawn when a screenshot is taken (unless `render_every_frame`), since nobody sees them.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "runtime/content/cache_upkeep.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/sdl/frame_motion.h"
#include "runtime/platform/sdl/frame_pacer.h"
#include "runtime/platform/sdl/problem_report.h"
#include "runtime/platform/sdl/screenshot.h"
#include "runtime/platform/sdl/sdl_handles.h"
#include "runtime/platform/sdl/sdl_input.h"
#include "runtime/platform/sdl/window_presence.h"
#include "runtime/scene/math.h"

namespace rt {

namespace sdl {
class SpriteCache;
class TextRenderer;
class SceneRenderer;
class SteadyDraws;
}  // namespace sdl

struct SdlOptions {
    std::string title = "Tidy Up";
    std::string assets_dir = TIDY_SOURCE_DIR "/assets";
    std::string assets_overlay;  // searched first for every picture, when set
    std::string font_path = "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf";
    bool fullscreen = false;  // the desktop's size, without a mode change
    bool headless = false;
    int width = 1280, height = 720;  // window units (pixels before high-DPI scaling)
    // Headless only: draw every frame (true) or only inside save_screenshot (false).
    bool render_every_frame = false;
    // The bars around the 16:9 play area: a soft slate that no scene background matches.
    Color border{0.23f, 0.25f, 0.32f, 1};
    // A window shows this colour the moment it has a renderer, before any picture is loaded
    // (the first scene's own, content/scene_background.h), so a start never shows an empty or
    // foreign window; none: the window's first frame is the scene's. Headless runs show nothing.
    std::optional<Color> launch_color;
    // Rasterised sprites are kept here between runs; empty keeps none.
    std::string sprite_cache_dir;
    // Rendered texts are kept here between runs; empty keeps none.
    std::string text_cache_dir;
    // Keeps both folders within the disk cache's budget; null: no budget.
    std::shared_ptr<CacheUpkeep> cache_upkeep;
    // Where content problems (a missing image or font) are told; empty: stderr.
    sdl::ProblemReport::Sink report;
    // Whether another window in front puts the game away (the desktop), or only being hidden
    // or sent to the background does (a browser page).
    bool pause_on_focus_loss = true;
};

// No display answered (no X or Wayland server) and nobody asked for a driver that shows nothing.
struct NoDisplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SdlPlatform : public Platform {
public:
    // Throws NoDisplayError, or std::runtime_error naming what else SDL could not do.
    explicit SdlPlatform(SdlOptions options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool poll(Input& input) override;
    void render(Engine& engine) override;
    double frame_seconds() override;
    void wait_for_next_frame() override;
    bool save_screenshot(Engine& engine, const std::string& path) override;
    bool put_away() const override { return held_; }

    // Draws the current frame (not presented) and reads it back.
    std::optional<sdl::Image> capture(Engine& engine);
    // The drawable's size in pixels.
    Vec2 output_size() const;
    SDL_Window* window() const { return window_.get(); }
    sdl::SpriteCache& sprites() { return *sprites_; }
    sdl::TextRenderer& text() { return *text_; }
    // The software renderer's composed copies of pictures that stay the same.
    const sdl::SteadyDraws& steady_draws() const;
    // The scene renderer, for what it says of its own work.
    const sdl::SceneRenderer& scene_renderer() const { return *scene_renderer_; }

    // Real frames are at most this long, so a stall does not make animations jump.
    static constexpr double kMaxFrameSeconds = 0.1;
    // How long a held game sleeps in each poll waiting for the window to come back.
    static constexpr int kHeldWaitMs = 50;

private:
    void present_launch_frame(const Color& color);
    void apply_cursor(const Input& input);
    // Window frames: drawn and presented only when their pixels differ from the screen's, and
    // ambient-only changes at the pacer's lower rate.
    void render_paced(Engine& engine);
    double seconds_now() const;
    void handle_presence(const SDL_Event& e, Input& input);

    SdlOptions options_;
    sdl::ProblemReport report_;
    sdl::WindowPtr window_;
    sdl::RendererPtr renderer_;
    std::unique_ptr<sdl::SpriteCache> sprites_;
    std::unique_ptr<sdl::TextRenderer> text_;
    std::unique_ptr<sdl::SceneRenderer> scene_renderer_;
    sdl::SdlInputMapper mapper_;
    sdl::WindowPresence presence_;
    bool held_ = false;  // away, and the frame that let go of the presses has run
    std::uint64_t last_tick_ = 0;
    sdl::FramePacer pacer_;
    sdl::FrameMotion motion_;
    std::uint64_t shown_signature_ = 0;
    // The window's pixels may be gone (uncovered, resized, shown again): draw the next frame.
    bool must_draw_ = true;
    // SDL's drivers without a display (dummy, offscreen) cannot wait for events, only poll.
    bool driver_waits_for_events_ = true;
    int cursor_shown_ = -1;
};

// The platform, or null with the reason on stderr (and a hint to try --headless). When given,
// `no_display` tells whether the reason was that there is no display.
std::unique_ptr<Platform> make_sdl_platform(const SdlOptions& options, bool* no_display = nullptr);

}  // namespace rt
