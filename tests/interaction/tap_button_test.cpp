// The tap button through the real input path: presses, slides off and back on, where Picking
// sends a press, the argument of its calls, and a target that switches the button off.
#include "interaction/tap_button.h"

#include <gtest/gtest.h>

#include "runtime/engine.h"
#include "runtime/media/audio_source.h"
#include "runtime/media/sprite_collection.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/camera.h"
#include "tests/physics/recorder.h"

namespace game {

// What a button's target heard, in order.
class TapButtonTestTarget : public rt::Script {
    RT_COMPONENT(TapButtonTestTarget)
public:
    std::vector<std::string> heard;
    rt::ObjectHandle hide_on_up;           // deactivated by `up`
    TapButton* disable_on_down = nullptr;  // switched off by `down`

    void down() {
        heard.push_back("down");
        if (disable_on_down) disable_on_down->set_enabled(false);
    }
    void up() {
        heard.push_back("up");
        // Runs inside the button's own call, so the button goes inactive while it is still
        // handling the tap.
        if (hide_on_up) hide_on_up->set_active(false);
    }
    void numbered(int n) { heard.push_back("numbered " + std::to_string(n)); }
};

// The button finds its handlers by these names: they must match the strings the tests put in
// TouchDown and TouchUp.
RT_REGISTER(TapButtonTestTarget) {
    c.method("down", &TapButtonTestTarget::down);
    c.method("up", &TapButtonTestTarget::up);
    c.method("numbered", &TapButtonTestTarget::numbered);
}

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kHold = 20;  // frames: longer than any scale animation below
// Off centre but inside the 2 by 2 sprite at the origin, even at scale 0.8, where the sprite
// reaches only 0.8 to each side. A shrinking button therefore never slips out from under the
// pointer.
const rt::Vec3 kOnButton{0.5f, 0.3f, 0};
const rt::Vec3 kOffButton{4, 3, 0};

// A camera, a target that logs its calls, and a button at the origin. Down, up and pressed each
// have their own sprite and sound, so the sprite's name and the event log show which stage of a
// press has been reached. Input goes in as screen points worked out from world positions.
class TapButtonTest : public ::testing::Test {
protected:
    TapButtonTest() {
        rt::SpriteCollections::global().set_root(TIDY_TEST_FIXTURES "/render");
        rt::GameObject* cam = engine.scene().create("camera");
        cam->set_local_position({0, 0, -10});
        camera = cam->add<rt::Camera>();

        target = engine.scene().create("target")->add<TapButtonTestTarget>();
        button_object = engine.scene().create("button");
        sprite = button_object->add<rt::SpriteRenderer>();
        sprite->collection = "colours.json";  // ids: 0 red, 1 green, 2 lost
        sprite->sprite = "red";
        sprite->size = {2, 2};
        button = button_object->add<TapButton>();
        button->targetObject = rt::ObjectHandle(&target->object());
        button->TouchDown = "down";
        button->TouchUp = "up";
        button->buttonDownSprite = "green";
        button->buttonUpSprite = "red";
        button->buttonPressedSprite = "lost";
        button->buttonDownSound = "snd_down";
        button->buttonUpSound = "snd_up";
        button->buttonPressedSound = "snd_pressed";
        // 15 frames at kFrame, which is shorter than kHold: a release held for kHold also sees the
        // pressed wait out, while one held for a single frame ends inside it.
        button->pressedWaitTime = 0.25f;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The step comes first so that it reads the input the caller has just given;
            // begin_frame then opens the next frame's input.
            engine.step(kFrame);
            engine.input().begin_frame();
        }
    }
    rt::Vec2 screen(rt::Vec3 world) {
        return camera->world_to_screen(world, engine.input().screen_size());
    }
    void press(rt::Vec3 at, int hold = kHold) {
        engine.input().pointer_pressed(screen(at));
        frames(hold);
    }
    void move(rt::Vec3 to, int hold = kHold) {
        engine.input().pointer_moved(screen(to));
        frames(hold);
    }
    // One frame by default, so that a test can look at the button right after the release; pass
    // kHold to let the tap finish.
    void release(rt::Vec3 at, int hold = 1) {
        engine.input().pointer_released(screen(at));
        frames(hold);
    }
    // The button's sounds and calls as logged, in order ("sound snd_down", "call down").
    std::vector<std::string> feedback() {
        std::vector<std::string> out;
        // The log keeps growing until a test clears it, so loops that compare the whole list must
        // clear it after each round.
        for (const rt::Event& e : engine.events().events())
            if (e.kind == "sound" || e.kind == "call") out.push_back(e.kind + " " + e.value);
        return out;
    }
    // One frame before the first press, so that the components have started.
    void start() { frames(1); }

    rt::Engine engine;
    rt::Camera* camera = nullptr;
    TapButtonTestTarget* target = nullptr;
    rt::GameObject* button_object = nullptr;
    rt::SpriteRenderer* sprite = nullptr;
    TapButton* button = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(TapButtonTest, SlidingOffAndLettingGoGivesUpFeedbackAndNoTouchUp) {
    // At 1 the button keeps its size; at 0.8 it has to shrink and grow back. Both must give the
    // same sounds and calls.
    for (float scale : {1.0f, 0.8f}) {
        SCOPED_TRACE(scale);
        button->targetScale = scale;
        start();
        press(kOnButton);
        EXPECT_EQ(sprite->sprite, "green");
        move(kOffButton);
        release(kOffButton, kHold);

        EXPECT_EQ(feedback(), (Strings{"sound snd_down", "call down", "sound snd_up"}));
        EXPECT_EQ(target->heard, Strings{"down"});
        EXPECT_EQ(sprite->sprite, "red");
        EXPECT_NEAR(button_object->local_scale().x, 1, 1e-4) << "back to its own size";
        EXPECT_FALSE(button->is_down());
        engine.events().clear();
        target->heard.clear();
    }
}

TEST_F(TapButtonTest, SlidingOffAndBackOnCallsTouchDownOnceAndTouchUpOnce) {
    for (float scale : {1.0f, 0.8f}) {
        SCOPED_TRACE(scale);
        button->targetScale = scale;
        start();
        press(kOnButton);
        move(kOffButton);
        move(kOnButton);
        release(kOnButton, 1);
        // A scaled button shrinks back before the tap counts.
        for (int n = 0; n < kHold && target->heard.size() < 2; ++n) frames(1);

        EXPECT_EQ(target->heard, (Strings{"down", "up"}));
        // Sliding back on plays the down sound again but makes no second down call. The pressed
        // sound comes before the up call.
        EXPECT_EQ(feedback(), (Strings{"sound snd_down", "call down", "sound snd_up",
                                       "sound snd_down", "sound snd_pressed", "call up"}));
        EXPECT_EQ(sprite->sprite, "lost") << "the pressed sprite shows for a moment";
        // The button counts as down until the pressed wait is over, not just until the pointer
        // lets go.
        EXPECT_TRUE(button->is_down());
        // The wait is 15 frames; the two extra ones make up for the cast cutting off a fraction.
        frames(static_cast<int>(0.25 / kFrame) + 2);
        EXPECT_EQ(sprite->sprite, "red");
        EXPECT_FALSE(button->is_down());
        engine.events().clear();
        target->heard.clear();
    }
}

// A press goes where Picking sends it, by pointer or by finger: the nearest collider, at equal
// depth the one drawn above. What takes it hears it through Picking; the button stays quiet, so
// one press never both drags something and taps the button under it.
TEST_F(TapButtonTest, ThePressGoesWherePickingSendsIt) {
    struct Case {
        const char* what;
        float z;
        bool trigger;
        int order;  // of the cover's sprite; the button's is 0
        bool blocks;
    };
    for (const bool by_finger : {false, true}) {
        // The camera stands at z = -10, so -1 is nearer than the button and 1 is farther. Those
        // cases have a drawing order that points the other way (-5 in front, 5 behind), which
        // proves that depth wins. Only at equal depth does the order, 1 or -1 against the button's
        // 0, decide.
        for (const Case& c :
             {Case{"in front", -1, false, -5, true}, Case{"a trigger in front", -1, true, -5, true},
              Case{"behind", 1, false, 5, false}, Case{"level, drawn above", 0, false, 1, true},
              Case{"level, drawn below", 0, false, -1, false}}) {
            SCOPED_TRACE(std::string(c.what) + (by_finger ? ", by finger" : ", by pointer"));
            rt::GameObject* cover = engine.scene().create("cover");
            cover->set_local_position({0, 0, c.z});
            auto* box = cover->add<rt::BoxCollider>();
            // Wide enough to cover kOnButton, and thin enough that at z = -1 or 1 it does not
            // reach the button's plane.
            box->size = {3, 3, 0.2f};
            box->trigger = c.trigger;
            cover->add<rt::SpriteRenderer>()->order = c.order;
            auto* cover_hears = cover->add<rt::testing::Recorder>();
            start();
            if (by_finger) {
                engine.input().touch_event(1, screen(kOnButton), rt::TouchPhase::Began);
                frames(kHold);
                engine.input().touch_event(1, screen(kOnButton), rt::TouchPhase::Ended);
                frames(kHold);
            } else {
                press(kOnButton);
                release(kOnButton, kHold);
            }
            EXPECT_EQ(target->heard, c.blocks ? Strings{} : (Strings{"down", "up"}));
            // With multi-touch on, a finger does not drive the pointer, so Picking's press calls
            // do not hear it; only the tap buttons read fingers.
            const bool cover_pressed = c.blocks && !by_finger;
            EXPECT_EQ(cover_hears->count("down"), cover_pressed ? 1 : 0);
            // Each case makes its own cover, so this one must be gone before the next press.
            engine.scene().destroy(cover);
            frames(static_cast<int>(0.25 / kFrame) + 2);
            target->heard.clear();
        }
    }
}

TEST_F(TapButtonTest, ObjectNumberZeroSendsNoArgumentSoAnIntHandlerIsNotReached) {
    button->TouchDown = "";
    button->TouchUp = "numbered";
    // The negative number shows that only zero means "no argument", not everything below one.
    for (int number : {0, 3, -2}) {
        SCOPED_TRACE(number);
        button->ObjectNumber = number;
        start();
        press(kOnButton);
        release(kOnButton, kHold);
        EXPECT_EQ(target->heard,
                  number == 0 ? Strings{} : Strings{"numbered " + std::to_string(number)});
        // back() on an empty list is undefined, so an empty log has to stop the test here.
        ASSERT_FALSE(engine.events().events().empty());
        // Relies on the call being the last thing logged; a sound or other event logged after it
        // would break this check.
        EXPECT_EQ(engine.events().events().back().detail.empty(), number == 0)
            << "the call is made, without an argument";
        target->heard.clear();
        engine.events().clear();
    }
}

TEST_F(TapButtonTest, ATargetThatHidesTheButtonOnTouchUpSkipsThePressedWait) {
    target->hide_on_up = rt::ObjectHandle(button_object);
    start();
    press(kOnButton);
    // A single frame, far less than the 15 of the pressed wait, so is_down() being false below can
    // only mean that the wait was skipped.
    release(kOnButton, 1);
    ASSERT_EQ(target->heard, (Strings{"down", "up"}));
    EXPECT_FALSE(button_object->active_self());
    EXPECT_FALSE(button->is_down()) << "finished at once, not after the pressed wait";
    EXPECT_EQ(sprite->sprite, "lost") << "the up sprite never came back";

    // Shown again, it takes the next press.
    target->hide_on_up = {};
    button_object->set_active(true);
    frames(1);
    press(kOnButton);
    release(kOnButton, kHold);
    // The list was not cleared, so it holds both taps; the same goes for the later tests that
    // press twice.
    EXPECT_EQ(target->heard, (Strings{"down", "up", "down", "up"}));
}

TEST_F(TapButtonTest, ADisabledButtonStartsNoPressButFinishesTheOneUnderWay) {
    start();
    button->set_enabled(false);
    press(kOnButton);
    release(kOnButton, kHold);
    EXPECT_TRUE(target->heard.empty());
    EXPECT_TRUE(feedback().empty());

    // The press whose TouchDown switches the button off still completes.
    button->set_enabled(true);
    target->disable_on_down = button;
    frames(1);
    press(kOnButton);
    release(kOnButton, kHold);
    EXPECT_EQ(target->heard, (Strings{"down", "up"}));
    // Finishing the press does not switch the button on again.
    EXPECT_FALSE(button->enabled());

    // Otherwise the next press would switch the button off once more.
    target->disable_on_down = nullptr;
    button->set_enabled(true);
    frames(1);
    press(kOnButton);
    release(kOnButton, kHold);
    EXPECT_EQ(target->heard, (Strings{"down", "up", "down", "up"}));
}

TEST_F(TapButtonTest, HidingTheButtonMidPressEndsThePressAndItTakesTheNextOne) {
    start();
    press(kOnButton);
    // Hidden after the down call and before the release, so the release finds no active button and
    // no up call follows.
    button_object->set_active(false);
    release(kOnButton, kHold);
    EXPECT_EQ(target->heard, Strings{"down"});

    button_object->set_active(true);
    frames(1);
    press(kOnButton);
    release(kOnButton, kHold);
    // Two downs in a row: the first press was dropped, not put off until the button came back.
    EXPECT_EQ(target->heard, (Strings{"down", "down", "up"}));
}

}  // namespace
}  // namespace game
