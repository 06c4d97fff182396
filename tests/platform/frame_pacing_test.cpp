// A still screen must cost nothing: a frame that would show the pixels already on the screen is
// not drawn, ambient-only motion is drawn at a lower rate, and the loop waits for each frame's
// turn. These tests hold the three decisions to what a child sees: any change to what is drawn
// is noticed, lively motion is never slowed, and the pacing keeps its rates.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/media/materials.h"
#include "runtime/media/particle_system.h"
#include "runtime/media/text.h"
#include "runtime/platform/sdl/draw_list.h"
#include "runtime/platform/sdl/frame_motion.h"
#include "runtime/platform/sdl/frame_pacer.h"
#include "runtime/platform/sdl/frame_signature.h"
#include "runtime/tween/tween_system.h"
#include "tests/platform/render_fixture.h"

namespace rt::test {
namespace {

using sdl::FrameChange;
using sdl::FramePacer;

constexpr Vec2 kOutput{1280, 720};

// The items are collected afresh and the colour passed in is fixed, so two signatures can differ
// only through the scene, the camera, the materials or the output size.
std::uint64_t signature_of(Engine& engine, Vec2 output = kOutput) {
    std::vector<sdl::DrawItem> items;
    collect_draw_items(engine.scene(), items);
    return sdl::frame_signature(output, {0.2f, 0.2f, 0.3f, 1}, engine.main_camera(), items);
}

// A camera, a sprite, a tiled sprite, an interface image, a label and an idle particle system.
void build_scene(Engine& engine) {
    add_camera(engine);
    add_sprite(engine, "red", "red.svg", {0, 0, 0}, {3, 3}, 2);
    SpriteRenderer* tiles = add_sprite(engine, "tiles", "halves.svg", {1, -3, 0}, {5, 1}, 3);
    tiles->tiled = true;
    // The scrolled-floor case changes this material's offset and touches no component, so the
    // signature can notice it only by looking the material up by name.
    tiles->material = "floor";
    GameObject* panel = engine.scene().create("panel");
    panel->add<UiImage>()->sprite = "blue.svg";
    GameObject* label = engine.scene().create("label");
    label->add<Text>()->text = "Tidy Up";
    GameObject* sparks = engine.scene().create("sparks");
    sparks->add<ParticleSystem>()->gravity = 0;
}

// Neither lookup is checked for null, so the name must be one that build_scene creates and T a
// component it added there.
template <class T>
T& part(Engine& engine, const char* name) {
    return *engine.scene().find(name)->get<T>();
}

TEST(FrameSignature, EveryChangeToWhatIsDrawnShowsAndNothingElse) {
    // The materials are shared by all engines in the process. They are emptied here and after each
    // case so that an offset set by one case cannot leak into the next.
    Materials::global().clear();
    struct Case {
        const char* what;
        std::function<void(Engine&)> change;
    };
    // Each case changes one thing, some by very little, such as a move of 0.01, because a change
    // the signature misses would leave an old picture on the screen.
    const std::vector<Case> cases = {
        {"a sprite moved", [](Engine& e) { e.scene().find("red")->set_local_position({0.01f, 0, 0}); }},
        {"a sprite turned", [](Engine& e) { e.scene().find("red")->set_local_euler({0, 0, 1}); }},
        {"a sprite scaled", [](Engine& e) { e.scene().find("red")->set_local_scale({1.1f, 1, 1}); }},
        {"a sprite faded", [](Engine& e) { part<SpriteRenderer>(e, "red").color.a = 0.9f; }},
        {"a sprite tinted", [](Engine& e) { part<SpriteRenderer>(e, "red").color.g = 0.5f; }},
        {"a stain's floor", [](Engine& e) { part<SpriteRenderer>(e, "red").draw_floor = 0.3f; }},
        {"another picture", [](Engine& e) { part<SpriteRenderer>(e, "red").sprite = "green.svg"; }},
        {"a sprite hidden", [](Engine& e) { e.scene().find("red")->set_active(false); }},
        {"drawing order", [](Engine& e) { part<SpriteRenderer>(e, "red").order = 9; }},
        {"a scrolled floor", [](Engine&) { Materials::global().set_offset("floor", {0.1f, 0}); }},
        {"tile size", [](Engine& e) { part<SpriteRenderer>(e, "tiles").tile = {2, 1}; }},
        {"an image's colour", [](Engine& e) { part<UiImage>(e, "panel").color.b = 0.1f; }},
        {"an image's size", [](Engine& e) { part<UiImage>(e, "panel").size = {2, 1}; }},
        {"a label's words", [](Engine& e) { part<Text>(e, "label").text = "Tidy Up!"; }},
        {"a label's colour", [](Engine& e) { part<Text>(e, "label").color.r = 1; }},
        {"a label's alignment", [](Engine& e) { part<Text>(e, "label").align = "left"; }},
        {"a label's wrapping", [](Engine& e) { part<Text>(e, "label").wrap_width = 3; }},
        {"particles out", [](Engine& e) { part<ParticleSystem>(e, "sparks").play(); e.step(1.0 / 60); }},
        {"the camera moved", [](Engine& e) { e.main_camera()->object().set_local_position({1, 0, -10}); }},
        {"the camera zoomed", [](Engine& e) { e.main_camera()->size = 4; }},
        {"the background", [](Engine& e) { e.main_camera()->background.r = 0; }},
    };
    for (const Case& c : cases) {
        Engine engine;
        build_scene(engine);
        // One step runs before the first signature and another after it, so the equality check
        // shows that passing time alone does not alter the signature. Without that, the later
        // difference would prove nothing about the change itself.
        engine.step(1.0 / 60);
        const std::uint64_t before = signature_of(engine);
        engine.step(1.0 / 60);
        EXPECT_EQ(signature_of(engine), before) << "a frame where nothing changed, before: " << c.what;
        c.change(engine);
        EXPECT_NE(signature_of(engine), before) << c.what;
        Materials::global().clear();
    }
    Engine engine;
    build_scene(engine);
    EXPECT_NE(signature_of(engine), signature_of(engine, {1280, 800})) << "the window resized";
}

// The steps build on each other: the same motion object and engine run through the whole test, so
// each expectation depends on the tweens and pointer events started above it.
TEST(FrameMotion, TellsWhatAChildMustSeeAtOnceFromAmbientLoops) {
    Engine engine;
    build_scene(engine);
    GameObject& red = *engine.scene().find("red");
    sdl::FrameMotion motion;
    // Steps the engine one frame and then asks about it. The last argument stands for live
    // particles and stays false here; the final check passes true directly.
    auto change = [&](bool pixels_changed) {
        engine.step(1.0 / 60);
        return motion.change(engine, pixels_changed, false);
    };
    EXPECT_EQ(change(true), FrameChange::Lively) << "a new scene";
    EXPECT_EQ(change(false), FrameChange::None) << "nothing changed";
    // A ping-pong loop has no end, which is what makes this motion ambient.
    engine.tweens().rotate_to(red, {.z = -10, .speed = 30, .loop = LoopType::PingPong});
    EXPECT_EQ(change(true), FrameChange::Ambient) << "an endless sway";
    // The sway is still running, so one tween that ends is enough to make the whole frame lively.
    engine.tweens().move_to(red, {.x = 2, .time = 1});
    EXPECT_EQ(change(true), FrameChange::Lively) << "a slide that ends";
    // The slide lasts one second, which is 60 steps. One has already run, so 70 more finish it
    // with some to spare.
    for (int i = 0; i < 70; ++i) change(true);
    EXPECT_EQ(change(true), FrameChange::Ambient) << "the slide has ended; the sway goes on";
    engine.input().pointer_moved({100, 100});
    EXPECT_EQ(change(true), FrameChange::Lively) << "the pointer moved";
    EXPECT_EQ(change(true), FrameChange::Ambient) << "the pointer stands still again";
    engine.input().pointer_pressed({100, 100});
    EXPECT_EQ(change(true), FrameChange::Lively) << "a press";
    // No new pointer event arrives in this step; the held press alone keeps the frame lively.
    EXPECT_EQ(change(true), FrameChange::Lively) << "the pointer held";
    EXPECT_EQ(motion.change(engine, true, true), FrameChange::Lively) << "live particles";
}

// `frames` frames at `step` seconds apart (jittered by up to `jitter`), each changed as told;
// how many are drawn.
int drawn(FramePacer& pacer, double& now, int frames, double step, FrameChange change,
          double jitter = 0) {
    // The jitter runs through -1, 0 and +1 times its size, so it cancels over every three frames.
    // Sixty jittered frames therefore span the same time as sixty even ones. The clock belongs to
    // the caller and runs on from one call to the next.
    int n = 0;
    for (int i = 0; i < frames; ++i) {
        now += step + (i % 3 - 1) * jitter;
        pacer.frame_started(now);
        // draw_now answers yes or no, which adds 1 or 0 to the count.
        n += pacer.draw_now(change, now);
    }
    return n;
}

TEST(FramePacer, DrawsLivelyFramesAllAmbientOnesAtTheLowerRateAndStillOnesNever) {
    FramePacer pacer;
    // The periods are derived from the pacer's own rates, so the test follows them if they are
    // tuned.
    const double frame = 1 / pacer.rates().frame_hz;
    double now = 100;
    EXPECT_EQ(drawn(pacer, now, 60, frame, FrameChange::None), 0);
    EXPECT_EQ(drawn(pacer, now, 60, frame, FrameChange::Lively), 60);
    // Just after lively motion, ambient frames stay at the full rate so its end is not stepped.
    const int held = static_cast<int>(pacer.rates().lively_hold_seconds / frame) - 1;
    // The hold time is turned into whole frames, rounded down and cut by one more, so the last of
    // these frames is still inside it.
    EXPECT_EQ(drawn(pacer, now, held, frame, FrameChange::Ambient), held);
    // Jumps past the end of the hold, so that the frames below are paced at the ambient rate.
    now += 1;
    const int ambient = static_cast<int>(pacer.rates().ambient_hz);
    EXPECT_EQ(drawn(pacer, now, 60, frame, FrameChange::Ambient, 0.002), ambient)
        << "a second of ambient motion, with the clock's jitter";
    // Frames this far apart already exceed the ambient period, so none may be skipped; skipping
    // here would slow the motion further.
    EXPECT_EQ(drawn(pacer, now, 30, 2 * frame, FrameChange::Ambient), 30)
        << "frames already slower than the ambient rate are each drawn";
}

TEST(FramePacer, EachFrameIsDueOnePeriodAfterTheLastBegan) {
    FramePacer pacer;
    const double frame = 1 / pacer.rates().frame_hz;
    pacer.frame_started(10);
    // The wait counts from the start of the frame, not from the moment of asking, so the 4 ms
    // already spent are taken off. At 60 frames a second, for example, about 12.7 ms would be
    // left.
    EXPECT_NEAR(pacer.wait_seconds(10.004), frame - 0.004, 1e-9);
    // Exactly one period later the wait is zero, and when later still it must stay zero and not go
    // negative.
    EXPECT_EQ(pacer.wait_seconds(10 + frame), 0);
    EXPECT_EQ(pacer.wait_seconds(10.5), 0) << "a late frame goes at once";
}

}  // namespace
}  // namespace rt::test
