// Put away, the game holds: SDL's window and app events through the platform into the frame
// loop, which steps nothing (the game clock and tweens stand still), draws nothing and holds the
// sounds until the window is back, and then goes on where it was.
#include <gtest/gtest.h>

#include "app/game_loop.h"
#include "runtime/content/scene_files.h"
#include "runtime/platform/sdl/window_presence.h"
#include "tests/content/content_probe.h"
#include "tests/platform/render_fixture.h"

namespace rt::test {
namespace {

SDL_Event window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event app_event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(WindowPresence, AwayWhileAnyReasonHolds) {
    struct Case {
        const char* what;
        bool focus_counts;
        std::vector<SDL_Event> events;
        bool away;
    };
    const SDL_Event hidden = window_event(SDL_WINDOWEVENT_HIDDEN);
    const SDL_Event shown = window_event(SDL_WINDOWEVENT_SHOWN);
    const SDL_Event lost = window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    const SDL_Event gained = window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    const SDL_Event minimized = window_event(SDL_WINDOWEVENT_MINIMIZED);
    const SDL_Event restored = window_event(SDL_WINDOWEVENT_RESTORED);
    const SDL_Event background = app_event(SDL_APP_WILLENTERBACKGROUND);
    const SDL_Event foreground = app_event(SDL_APP_DIDENTERFOREGROUND);
    const Case cases[] = {
        {"nothing happened", true, {}, false},
        {"focus lost on a desktop", true, {lost}, true},
        {"focus lost and back", true, {lost, gained}, false},
        {"focus lost in a browser", false, {lost}, false},
        {"a hidden page", false, {hidden}, true},
        {"hidden and shown", false, {hidden, shown}, false},
        {"minimised", true, {minimized}, true},
        {"minimised, restored", true, {minimized, restored}, false},
        {"a phone's app in the background", true, {background}, true},
        {"and in front again", true, {background, foreground}, false},
        // Focus comes back before the window is restored: still away until it is.
        {"minimised, focus lost, focus back", true, {minimized, lost, gained}, true},
        {"hidden, then focus back", true, {lost, hidden, gained}, true},
        {"a second shown changes nothing", true, {hidden, shown, shown}, false},
    };
    for (const Case& c : cases) {
        sdl::WindowPresence presence(c.focus_counts);
        for (const SDL_Event& e : c.events) presence.handle(e);
        EXPECT_EQ(presence.away(), c.away) << c.what;
    }
}

// Remembers what the loop told it, and how often it said it changed.
struct WatchingAudio : AudioBackend {
    int play(const std::string&, float, bool) override { return 0; }
    void stop(int) override {}
    bool playing(int) const override { return false; }
    void set_away(bool a) override {
        changes += a != away;
        away = a;
    }
    bool away = false;
    int changes = 0;
};

struct PutAway : ::testing::Test {
    PutAway()
        : files(rt_test::fixture("switching"), load_game_settings(rt_test::fixture("switching"))) {
        auto watching = std::make_unique<WatchingAudio>();
        audio = watching.get();
        engine.set_audio(std::move(watching));
        add_camera(engine);
        box = engine.scene().create("box");
        engine.tweens().move_to(*box, {.x = 10, .time = 10, .ease = Ease::linear});
    }
    // Pushes the events, then runs `frames` frames of the real loop.
    void frames(int frames, std::initializer_list<SDL_Event> events = {}) {
        for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        for (int n = 0; n < frames; ++n)
            ASSERT_EQ(app::run_frame(engine, *window.platform, nullptr, files, {}), std::nullopt);
    }
    HeadlessWindow window;
    SceneFiles files;
    Engine engine;
    WatchingAudio* audio = nullptr;
    GameObject* box = nullptr;
};

TEST_F(PutAway, FocusLostHoldsClockTweensAndSoundUntilItComesBack) {
    frames(30);
    const double game_before = engine.clock().game_seconds();
    const long frame_before = engine.clock().frame();
    const float x_before = box->position().x;
    ASSERT_GT(x_before, 0) << "the tween runs before";

    frames(20, {window_event(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_TRUE(audio->away);
    EXPECT_EQ(audio->changes, 1);
    // One frame still runs, so the scripts see the presses let go; then nothing.
    EXPECT_EQ(engine.clock().frame(), frame_before + 1);
    const double game_away = engine.clock().game_seconds();
    const float x_away = box->position().x;
    EXPECT_NEAR(game_away, game_before + 1.0 / 60, 1e-9);

    frames(1, {window_event(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_FALSE(audio->away);
    EXPECT_EQ(audio->changes, 2);
    // Back, it goes on from where it stood: one frame on, not the time spent away.
    EXPECT_NEAR(engine.clock().game_seconds(), game_away + 1.0 / 60, 1e-9);
    EXPECT_NEAR(box->position().x, x_away + 10 * (1.0f / 60) / 10, 1e-4);
}

TEST_F(PutAway, APressHeldWhenTheWindowGoesIsLetGoInTheLastFrame) {
    engine.input().pointer_pressed({10, 10});
    frames(1);
    ASSERT_TRUE(engine.input().pointer_held());
    SDL_Event lost = window_event(SDL_WINDOWEVENT_HIDDEN);
    ASSERT_EQ(SDL_PushEvent(&lost), 1);
    engine.input().begin_frame();
    ASSERT_TRUE(window.platform->poll(engine.input()));
    EXPECT_FALSE(window.platform->put_away()) << "the frame that lets go still runs";
    EXPECT_TRUE(engine.input().pointer_went_up());
    ASSERT_TRUE(window.platform->poll(engine.input()));
    EXPECT_TRUE(window.platform->put_away());
}

TEST_F(PutAway, AGamePausedUnderAnAdvertComesBackStillPaused) {
    // An open advert card stops the game clock and restores it when it closes.
    engine.clock().set_time_scale(0);
    const float x = box->position().x;
    frames(5, {window_event(SDL_WINDOWEVENT_HIDDEN)});
    frames(5, {window_event(SDL_WINDOWEVENT_SHOWN)});
    EXPECT_EQ(engine.clock().time_scale(), 0) << "coming back must not start the game";
    EXPECT_FLOAT_EQ(box->position().x, x);
    EXPECT_FALSE(audio->away);
    // The card closes later: the game goes on.
    engine.clock().set_time_scale(1);
    frames(5);
    EXPECT_GT(box->position().x, x);
}

}  // namespace
}  // namespace rt::test
