/*
 * Drives the game's scenes from a test, one fixed step at a time. The constructor fits the engine
 * with files, store, advert recorder and app settings, so launch must come after it. Taps, key
 * presses and timed runs all go through frame(), which steps the engine and turns a failure kept
 * by the scene files into a test failure. Lookups and event queries read the engine without
 * advancing it. The shell's class-wide state lies outside the object, so reset_shell_state has to
 * clear it between games.
 */
#include "tests/shell/shell_game.h"

#include "interaction/tap_button.h"
#include "runtime/scene/camera.h"
#include "shell/controller.h"
#include "shell/finished_rooms.h"
#include "shell/game_manager.h"
#include "shell/my_ads.h"
#include "shell/play_time.h"
#include "shell/translation.h"
#include "shell/ui.h"

namespace game::testing {

namespace {
const std::string kAssets = TIDY_SOURCE_DIR "/assets";
// At 1/60 s a frame, 600 frames are ten seconds of steps and 60 * 600 are ten minutes.
constexpr int kTapFrameLimit = 600;
constexpr int kRunFrameLimit = 60 * 600;
}  // namespace

void WatchingAdService::show() {
    RecordingAdService::show();
    // The flag is read at the moment of showing because it may have changed by the time the test
    // looks.
    endlevel_at_show.push_back(GameManager::Instance().endlevel);
}

ShellGame::ShellGame(const std::string& store_path)
    : files(kAssets, rt::load_game_settings(kAssets)) {
    files.install(engine);
    engine.services().set_store(std::make_unique<rt::Store>(store_path));
    auto watching = std::make_unique<WatchingAdService>();
    // The engine takes ownership on the next line, so the raw pointer is taken first and is valid
    // only while the engine keeps this service.
    ads = watching.get();
    engine.services().set_ads(std::move(watching));
    engine.services().app().identifier = files.settings().app_identifier;
    engine.services().app().store_web_url = files.settings().store_web_url;
    engine.services().app().store_identifier = files.settings().store_identifier;
    engine.services().app().grownup_gate = files.settings().grownup_gate;
    engine.services().app().idle_hint = files.settings().idle_hint;
    engine.services().app().idle_hint_seconds = files.settings().idle_hint_seconds;
    engine.services().run().assets_dir = kAssets;
}

void ShellGame::launch(int index) {
    engine.load_scene_now(index);
    if (auto failure = files.take_failure()) ADD_FAILURE() << *failure;
}

void ShellGame::frame() {
    engine.step(kFrame);
    engine.input().begin_frame();
    if (auto failure = files.take_failure()) ADD_FAILURE() << *failure;
}

void ShellGame::run_for(double seconds) {
    // The small margin absorbs rounding in the summed frame times: without it, half a second could
    // take 31 frames instead of 30.
    const double until = engine.clock().game_seconds() + seconds - 1e-9;
    for (int n = 0; engine.clock().game_seconds() < until; ++n) {
        // Game time need not advance with each step, as in a paused game, so the frame count ends
        // the loop.
        if (n > kRunFrameLimit) {
            ADD_FAILURE() << "the game clock stood still";
            return;
        }
        frame();
    }
}

rt::GameObject* ShellGame::find(const std::string& name) {
    if (rt::GameObject* o = engine.scene().find(name)) return o;
    return engine.scene().find_any(name);
}

bool ShellGame::active(const std::string& name) {
    rt::GameObject* o = find(name);
    return o && o->active_in_hierarchy();
}

rt::Vec2 ShellGame::screen_point(const rt::GameObject& o) {
    rt::Camera* camera = engine.main_camera();
    if (!camera) {
        ADD_FAILURE() << "no camera in scene " << engine.scene_index();
        return {};
    }
    return camera->world_to_screen(o.position(), engine.input().screen_size());
}

void ShellGame::tap(const std::string& name) {
    rt::GameObject* o = find(name);
    if (!o || !o->active_in_hierarchy()) {
        ADD_FAILURE() << "no active \"" << name << "\" to tap in scene " << engine.scene_index();
        return;
    }
    // A handle, not a plain pointer, because the tap itself may destroy the button; the loop below
    // tests it before each use.
    rt::Handle<TapButton> button(o->get<TapButton>());
    // Worked out once, so the release lands where the press did even if the object moves or goes
    // in between.
    const rt::Vec2 at = screen_point(*o);
    engine.input().pointer_pressed(at);
    frame();
    engine.input().pointer_released(at);
    frame();
    for (int n = 0; button && button->is_down() && n < kTapFrameLimit; ++n) frame();
}

void ShellGame::press_back_key() {
    engine.input().key_pressed(rt::kKeyEscape);
    frame();
}

// An empty `value` matches events of the kind whatever their value. Comparing two results tells
// which event came first.
int ShellGame::first_event(const std::string& kind, const std::string& value) {
    const auto& events = engine.events().events();
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].kind == kind && (value.empty() || events[i].value == value))
            return static_cast<int>(i);
    return -1;
}

std::vector<std::string> ShellGame::scene_loads() {
    std::vector<std::string> loads;
    for (const rt::Event& e : engine.events().events())
        if (e.kind == "scene") loads.push_back(e.value);
    return loads;
}

void reset_shell_state() {
    GameManager::reset_for_tests();
    MyAds::reset_for_tests();
    UI::level = 0;
    Controller::instance.reset();
    use_catalogue({}, "en");
    reset_play_time_for_tests();
    forget_finished_rooms();
}

}  // namespace game::testing
