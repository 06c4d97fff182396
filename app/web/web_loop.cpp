// The browser's frame loop: the page's animation frames call one frame of the game each.
#include <emscripten.h>

#include <memory>

#include "app/game_loop.h"
#include "app/options.h"
#include "app/web/web_debug.h"
#include "runtime/engine.h"
#include "runtime/platform/web/web_events.h"
#include "runtime/platform/web/web_links.h"
#include "runtime/platform/web/web_page.h"

namespace app {

namespace {

struct WebLoop {
    rt::Engine& engine;
    rt::Platform& platform;
    rt::Driver* driver;
    rt::SceneFiles& files;
    LoopLimits limits;
    bool drawn = false;
};

// Lives as long as the page, and watches from before the first scene loads.
rt::web::EventWatch& page_watch() {
    static rt::web::EventWatch watch(rt::web::page_wants_event_log());
    return watch;
}

void run_one_frame(void* arg) {
    WebLoop& loop = *static_cast<WebLoop*>(arg);
    const auto code = run_frame(loop.engine, loop.platform, loop.driver, loop.files, loop.limits);
    page_watch().after_frame();
    if (!loop.drawn) {
        loop.drawn = true;
        rt::web::tell_page_first_frame();
    }
    if (code) {
        emscripten_cancel_main_loop();
        rt::web::tell_page_ended(*code);
    }
}

}  // namespace

void before_first_scene(rt::Engine& engine) {
    page_watch().watch(engine.events());
}

int run_loop(rt::Engine& engine, rt::Platform& platform, rt::Driver* driver, rt::SceneFiles& files,
             const LoopLimits& limits) {
    engine.services().set_links(
        std::make_unique<rt::web::WebLinkOpener>(engine.services().app().store_web_url));
    set_debug_engine(&engine);
    // Lives as long as the page: the loop outlives this call, which never returns.
    auto* loop = new WebLoop{engine, platform, driver, files, limits};
    emscripten_set_main_loop_arg(run_one_frame, loop, 0, 1);
    return kExitOk;
}

}  // namespace app
