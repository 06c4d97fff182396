// The browser's frame loop: the page's animation frames call one frame of the game each.
#include <emscripten.h>
#include <emscripten/html5.h>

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
    bool rooms_in = false;
    bool waiting = false;
};

// The consent screen: all that runs before the rooms' files are in.
constexpr int kFirstScene = 0;

// The page fetches the rooms' files only once the first frame is drawn (web/index.html). Until
// they are in, any screen but the first one holds, the page's loading note over it: the next
// step could open a room, and its files must be there to be read. True while it holds.
bool holds_for_rooms(WebLoop& loop) {
    if (loop.rooms_in) return false;
    loop.rooms_in = rt::web::page_has_later_files();
    const bool hold = !loop.rooms_in && loop.drawn && loop.engine.scene_index() != kFirstScene;
    if (hold != loop.waiting) {
        loop.waiting = hold;
        rt::web::tell_page_waiting(hold);
    }
    return hold;
}

// Lives as long as the page, and watches from before the first scene loads.
rt::web::EventWatch& page_watch() {
    static rt::web::EventWatch watch(rt::web::page_wants_event_log());
    return watch;
}

void run_one_frame(void* arg) {
    WebLoop& loop = *static_cast<WebLoop*>(arg);
    if (holds_for_rooms(loop)) return;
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

// A hidden page gets no frames, so the sounds are held and the files saved here, at once,
// before the browser may throttle or discard the page. Shown again, the loop runs, and its first
// frame finds the window back (the platform hears of both from SDL) and lets the sounds go on.
EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* event, void* arg) {
    WebLoop& loop = *static_cast<WebLoop*>(arg);
    if (event->hidden) {
        loop.engine.audio().set_away(true);
        rt::web::save_files_to_browser();
        emscripten_pause_main_loop();
    } else {
        emscripten_resume_main_loop();
    }
    return EM_FALSE;  // SDL hears of it too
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
    emscripten_set_visibilitychange_callback(loop, EM_FALSE, on_visibility);
    emscripten_set_main_loop_arg(run_one_frame, loop, 0, 1);
    return kExitOk;
}

}  // namespace app
