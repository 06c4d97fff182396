#include "runtime/platform/sdl/sdl_platform.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "runtime/engine.h"
#include "runtime/input/input.h"
#include "runtime/media/sprite_collection.h"
#include "runtime/platform/sdl/sdl_renderer.h"
#include "runtime/platform/sdl/sprite_cache.h"
#include "runtime/platform/sdl/text_renderer.h"

namespace rt {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

Uint32 window_flags(const SdlOptions& o) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen && !o.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (o.headless) flags |= SDL_WINDOW_HIDDEN;
    return flags;
}

// With no display SDL quietly settles on its offscreen driver: a window nobody can see. That is
// only wanted when someone asked for it, by name in SDL_VIDEODRIVER (the hint reads it too).
bool fell_back_to_no_screen() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && *asked) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

}  // namespace

SdlPlatform::SdlPlatform(SdlOptions options)
    : options_(std::move(options)),
      report_(options_.report),
      presence_(options_.pause_on_focus_loss) {
    // The hint must be in place before the video subsystem starts; it outranks the environment.
    if (options_.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // Touches arrive as finger events; the mouse events SDL would make of them are dropped
    // by the mapper too, but there is no reason to have them made.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) fail("cannot start SDL video");
    if (!options_.headless && fell_back_to_no_screen()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw NoDisplayError("no display found (no X or Wayland server to open a window on)");
    }

    window_.reset(SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                                   window_flags(options_)));
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        fail("cannot open a window");
    }
    // The software renderer's frames go to the window as they are (shared memory on X11), not
    // through an OpenGL texture, which SDL would otherwise pick on Linux and which on a machine
    // without a GPU is itself drawn in software: three times the cost of a frame in an X window.
    // The environment may still choose otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 renderer_flags = options_.headless
                                      ? SDL_RENDERER_SOFTWARE
                                      : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, renderer_flags));
    // A machine without graphics acceleration still gets a picture.
    if (!renderer_ && !options_.headless)
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) {
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        fail("cannot make a renderer");
    }
    if (options_.launch_color && !options_.headless) present_launch_frame(*options_.launch_color);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);

    SpriteCollections::global().set_root(options_.assets_dir);
    sprites_ = std::make_unique<sdl::SpriteCache>(renderer_.get(), options_.assets_dir, report_);
    sprites_->set_overlay_dir(options_.assets_overlay);
    sprites_->set_disk_cache(options_.sprite_cache_dir, options_.cache_upkeep);
    text_ = std::make_unique<sdl::TextRenderer>(renderer_.get(), options_.font_path, report_);
    text_->set_disk_cache(options_.text_cache_dir, options_.cache_upkeep);
    scene_renderer_ =
        std::make_unique<sdl::SceneRenderer>(renderer_.get(), *sprites_, *text_, options_.border);
    last_tick_ = SDL_GetPerformanceCounter();
    const char* driver = SDL_GetCurrentVideoDriver();
    driver_waits_for_events_ =
        driver && SDL_strcmp(driver, "dummy") != 0 && SDL_strcmp(driver, "offscreen") != 0;
}

void SdlPlatform::present_launch_frame(const Color& color) {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    SDL_SetRenderDrawColor(renderer_.get(), byte(color.r), byte(color.g), byte(color.b), 255);
    SDL_RenderClear(renderer_.get());
    SDL_RenderPresent(renderer_.get());
}

SdlPlatform::~SdlPlatform() {
    // Textures belong to the renderer, the renderer to the window, the window to SDL.
    scene_renderer_.reset();
    text_.reset();
    sprites_.reset();
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

const sdl::SteadyDraws& SdlPlatform::steady_draws() const {
    return scene_renderer_->steady_draws();
}

Vec2 SdlPlatform::output_size() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlPlatform::poll(Input& input) {
    input.begin_frame();
#ifndef __EMSCRIPTEN__
    // Held: nothing to draw until the window is back, so sleep until something happens rather
    // than spin (a browser stops the page's frames itself).
    if (held_) SDL_WaitEventTimeout(nullptr, kHeldWaitMs);
#endif
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    const Vec2 output = output_size();
    mapper_.set_sizes({static_cast<float>(ww), static_cast<float>(wh)}, output);
    input.set_screen_size(output);

    bool open = true;
    const bool was_away = presence_.away();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            open = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event != SDL_WINDOWEVENT_MOVED)
            must_draw_ = true;
        mapper_.handle(e, input);
        handle_presence(e, input);
    }
    // The frame that sees the window go still runs, so every script sees its press let go.
    held_ = presence_.away() && was_away;
    apply_cursor(input);
    return open;
}

void SdlPlatform::handle_presence(const SDL_Event& e, Input& input) {
    if (!presence_.handle(e)) return;
    if (presence_.away()) {
        // A finger on the glass when the app went away is never lifted where the game sees it.
        mapper_.cancel_all(input);
    } else {
        // The time spent away is not a frame: the game goes on where it stood.
        last_tick_ = SDL_GetPerformanceCounter();
    }
}

void SdlPlatform::apply_cursor(const Input& input) {
    const int shown = input.cursor_visible() ? SDL_ENABLE : SDL_DISABLE;
    if (shown == cursor_shown_) return;
    SDL_ShowCursor(shown);
    cursor_shown_ = shown;
}

void SdlPlatform::render(Engine& engine) {
    if (!options_.headless) return render_paced(engine);
    if (!options_.render_every_frame) return;
    scene_renderer_->draw(engine);
    SDL_RenderPresent(renderer_.get());
}

void SdlPlatform::render_paced(Engine& engine) {
    const std::uint64_t signature = scene_renderer_->collect(engine);
    const bool changed = must_draw_ || signature != shown_signature_;
    const sdl::FrameChange change =
        motion_.change(engine, changed, scene_renderer_->particles_live());
    if (!pacer_.draw_now(change, seconds_now())) return;
    scene_renderer_->draw_collected(engine);
    SDL_RenderPresent(renderer_.get());
    shown_signature_ = signature;
    must_draw_ = false;
}

double SdlPlatform::seconds_now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::wait_for_next_frame() {
    if (options_.headless) return;
    const double wait = pacer_.wait_seconds(seconds_now());
    // A wait shorter than a millisecond is left to the frame.
    const int ms = static_cast<int>(wait * 1000);
    if (ms <= 0) return;
    // Where the driver can wait for its events, one ends the wait early, so a touch is
    // answered at once; elsewhere SDL would wake every millisecond to look, so just sleep.
    if (driver_waits_for_events_)
        SDL_WaitEventTimeout(nullptr, ms);
    else
        SDL_Delay(static_cast<Uint32>(ms));
}

double SdlPlatform::frame_seconds() {
    if (options_.headless) return 1.0 / 60;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    pacer_.frame_started(static_cast<double>(now) /
                         static_cast<double>(SDL_GetPerformanceFrequency()));
    const double seconds =
        static_cast<double>(now - last_tick_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_tick_ = now;
    return seconds < 0 ? 0 : (seconds > kMaxFrameSeconds ? kMaxFrameSeconds : seconds);
}

std::optional<sdl::Image> SdlPlatform::capture(Engine& engine) {
    // Drawn again rather than read from the last presented frame: after a present the back
    // buffer's content is undefined, and headless runs may not have drawn at all.
    scene_renderer_->draw(engine);
    return sdl::read_pixels(renderer_.get());
}

bool SdlPlatform::save_screenshot(Engine& engine, const std::string& path) {
    std::optional<sdl::Image> image = capture(engine);
    std::string error;
    if (!image)
        error = path + ": cannot read the frame back (" + SDL_GetError() + ")";
    else if (sdl::save_png(*image, path, error))
        return true;
    std::cerr << "tidyup: " << error << '\n';
    return false;
}

std::unique_ptr<Platform> make_sdl_platform(const SdlOptions& options, bool* no_display) {
    if (no_display) *no_display = false;
    try {
        return std::make_unique<SdlPlatform>(options);
    } catch (const NoDisplayError& e) {
        if (no_display) *no_display = true;
        std::cerr << "tidyup: " << e.what()
                  << "; --headless runs without one, or SDL_VIDEODRIVER names a video driver\n";
        return nullptr;
    } catch (const std::exception& e) {
        std::cerr << "tidyup: " << e.what();
        if (!options.headless) std::cerr << " (--headless runs without a screen)";
        std::cerr << '\n';
        return nullptr;
    }
}

}  // namespace rt
