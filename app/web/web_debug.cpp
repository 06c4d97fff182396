/*
 * Answers the page's questions about the running game as text, through two exported C functions
 * that share one engine pointer. Until set_debug_engine has been given an engine, both return an
 * empty string.
 */
#include "app/web/web_debug.h"

#include <emscripten.h>

#include <string>

#include "runtime/automation/aim.h"
#include "runtime/automation/selector.h"
#include "runtime/engine.h"

namespace app {

namespace {
// Borrowed, not owned: the engine must outlive every later call that reads this pointer.
rt::Engine* debug_engine = nullptr;
}

void set_debug_engine(rt::Engine* engine) {
    debug_engine = engine;
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE const char* tidy_screen_point(const char* selector) {
    // Static so that the returned pointer stays valid after the return; the next call overwrites
    // the text.
    static std::string answer;
    answer.clear();
    rt::Engine* engine = app::debug_engine;
    if (!engine || !selector) return answer.c_str();
    const std::string text(selector);
    size_t pos = 0;
    const rt::automation::SelectorOrError read = rt::automation::read_selector(text, pos);
    if (!read.selector) return answer.c_str();
    const rt::automation::Resolved found = rt::automation::resolve(*read.selector, *engine);
    if (!found.object) return answer.c_str();
    const auto pixel = rt::automation::to_screen(*engine, rt::automation::aim_point(*found.object));
    if (!pixel) return answer.c_str();
    // The engine works in canvas pixels; the page in CSS pixels.
    const double ratio = emscripten_get_device_pixel_ratio();
    // With a ratio of 2, canvas pixel (300, 150) gives "150.000000 75.000000".
    answer = std::to_string(pixel->x / ratio) + " " + std::to_string(pixel->y / ratio);
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* tidy_clock() {
    static std::string answer;
    answer.clear();
    if (rt::Engine* engine = app::debug_engine)
        answer = std::to_string(engine->clock().frame()) + " " +
                 std::to_string(engine->clock().game_seconds());
    return answer.c_str();
}
