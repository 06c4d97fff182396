#include "shell/play_time.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "runtime/engine.h"
#include "shell/family_settings.h"
#include "shell/scenes.h"

namespace game {

namespace {
// A frame longer than this is a gap (the page was hidden, the device slept): not play.
constexpr double kLongestFrame = 0.25;

double& played() {
    static double seconds = 0;
    return seconds;
}

WallClock& wall_clock() {
    static WallClock clock;
    return clock;
}

long long now() {
    return wall_clock() ? wall_clock()() : static_cast<long long>(std::time(nullptr));
}
}  // namespace

rt::Handle<PlayClock> PlayClock::instance;

RT_REGISTER(PlayClock) {
    c.static_field("instance", &PlayClock::instance);
    c.computed("played", [](const PlayClock&) { return played_seconds(); });
}

int play_limit_in_force(rt::Engine& engine) {
    const auto& from_command_line = engine.services().run().play_limit_minutes;
    return from_command_line ? *from_command_line : play_limit_minutes(engine);
}

double played_seconds() {
    return played();
}

bool time_is_up(rt::Engine& engine) {
    const int limit = play_limit_in_force(engine);
    return limit > 0 && played() >= limit * 60.0;
}

bool begin_break_if_due(rt::Engine& engine) {
    if (!time_is_up(engine)) return false;
    // A whole number of seconds since 1970 fits the store's integers until 2038.
    engine.services().store_int(engine.events(), kBreakStartedKey, static_cast<int>(now()));
    return true;
}

bool in_break(rt::Engine& engine) {
    const int limit = play_limit_in_force(engine);
    const long long started = engine.services().store().get(kBreakStartedKey);
    if (limit <= 0 || started <= 0) return false;
    // A clock set back by a little still counts the break; by more than its length, not.
    return std::llabs(now() - started) < limit * 60LL;
}

void end_break(rt::Engine& engine) {
    played() = 0;
    if (engine.services().store().get(kBreakStartedKey) != 0)
        engine.services().store_int(engine.events(), kBreakStartedKey, 0);
}

void set_wall_clock(WallClock clock) {
    wall_clock() = std::move(clock);
}

void reset_play_time_for_tests() {
    played() = 0;
    wall_clock() = nullptr;
    PlayClock::instance.reset();
}

void PlayClock::awake() {
    PlayClock* live = instance.get();
    if (live && live != this && !live->object().destroy_pending()) {
        destroy(&object());
        return;
    }
    instance = rt::Handle<PlayClock>(this);
    object().keep_across_loads();
}

void PlayClock::update() {
    rt::Engine& e = engine();
    const int scene = e.scene_index();
    if (scene != kMenuScene && scene != kPlayScene) return;  // the grown-ups' screens and the break
    played() += std::min(static_cast<double>(e.clock().real_delta_time()), kLongestFrame);
    // In a room the time up waits for the room's end (the level host asks); the menu goes now.
    if (scene == kMenuScene && !e.pending_load() && begin_break_if_due(e))
        e.load_scene(kBreakScene);
}

}  // namespace game
