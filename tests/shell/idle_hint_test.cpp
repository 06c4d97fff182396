// The idle hint only draws: shown or not, the game's random draws and the room are the same.
#include <gtest/gtest.h>

#include "rooms/bathroom/bathroom.h"
#include "runtime/automation/autoplay_strategy.h"
#include "shell/idle_hint.h"
#include "tests/rooms/toilet_fixture.h"

namespace game {

// A room whose player never has a gesture to show, counting how often it is asked.
class IdleHintTestRoom : public rt::Script {
    RT_COMPONENT(IdleHintTestRoom)
public:
    // Static, because the strategy is made by a factory that is given no room to report to. The
    // count therefore outlives an engine, and a test must zero it before measuring.
    static inline int thoughts = 0;
};

RT_REGISTER(IdleHintTestRoom) {}

namespace {
struct NothingToShow : rt::automation::AutoplayStrategy {
    // Counts the call and leaves the context untouched, so no gesture ever comes out of it.
    void think(rt::automation::AutoplayContext&) override { ++IdleHintTestRoom::thoughts; }
    std::string waiting_for() const override { return "nothing"; }
};
// The variable exists only so that its initialiser registers the strategy before the tests run.
// The string must match the component's class name, or the room would have no player to ask.
[[maybe_unused]] const bool registered = rt::automation::register_autoplay_strategy(
    "IdleHintTestRoom", [] { return std::make_unique<NothingToShow>(); });
}  // namespace

}  // namespace game

namespace game::testing {
namespace {

// What one run leaves behind for comparison. The counter starts at -1, so a run that never found
// its Bathroom fails the check against 0 instead of passing by accident.
struct IdleRun {
    bool hand_seen = false;
    int next_draw = 0;
    int garbage_counter = -1;
};

// Plays level 1 untouched for six seconds, three times the two-second idle time, and reports what
// happened. GameManager and UI::level live outside the engine, so they are put back at the end to
// keep the next run from inheriting them.
IdleRun idle_in_bathroom(bool hint_on) {
    GameManager::reset_for_tests();
    rt::Engine engine;
    engine.services().app().idle_hint = hint_on;
    engine.services().app().idle_hint_seconds = 2;
    start_play_scene(engine, 1);
    IdleRun run;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        engine.step(1.0 / 60);
        // The hand may be missing or switched off, so both are checked in each frame. Once seen,
        // the flag stays set even if the hand goes away again.
        rt::GameObject* hand = engine.scene().find_any("idlehand");
        run.hand_seen = run.hand_seen || (hand && hand->active_in_hierarchy());
    }
    // Probes how far the random sequence has advanced. Both runs must draw equally often before
    // this point, so an extra draw made by the hint would shift the value and show up when the
    // runs are compared.
    run.next_draw = engine.services().random().range(0, 1 << 30);
    if (Bathroom* room = running_room<Bathroom>()) run.garbage_counter = room->counter;
    UI::level = 0;
    GameManager::reset_for_tests();
    return run;
}

TEST(IdleHint, ShowsAfterTheIdleTimeAndChangesNothing) {
    const IdleRun with = idle_in_bathroom(true);
    const IdleRun without = idle_in_bathroom(false);
    EXPECT_TRUE(with.hand_seen);
    EXPECT_FALSE(without.hand_seen);
    EXPECT_EQ(with.next_draw, without.next_draw) << "the hint drew from the game's random source";
    EXPECT_EQ(with.garbage_counter, 0);
    EXPECT_EQ(without.garbage_counter, 0);
}

TEST(IdleHint, APlayerWithNothingToShowIsAskedAFewTimesASecondNotEveryFrame) {
    rt::Engine engine;
    engine.services().app().idle_hint = true;
    engine.services().app().idle_hint_seconds = 2;
    engine.scene().create("room")->add<IdleHintTestRoom>();
    rt::GameObject* hand = engine.scene().create("idlehand");
    engine.scene().create("hint")->add<IdleHint>()->hand = hand;
    IdleHintTestRoom::thoughts = 0;
    for (int frame = 0; frame < 10 * 60; ++frame) engine.step(1.0 / 60);
    // Eight idle seconds: about four askings a second, not sixty.
    EXPECT_GE(IdleHintTestRoom::thoughts, 28);
    // 600 frames are ten seconds, of which the first two pass before the hint is due. Four askings
    // a second over the other eight give about 32, and the bounds leave room for rounding to whole
    // frames.
    EXPECT_LE(IdleHintTestRoom::thoughts, 34);
    EXPECT_FALSE(hand->active_in_hierarchy());
}

}  // namespace
}  // namespace game::testing
