// SDL events through the platform into Input: one tap is one press, fingers become touches,
// the back key is key 27, closing the window ends the loop.
#include <gtest/gtest.h>

#include "runtime/platform/sdl/sdl_input.h"
#include "tests/platform/render_fixture.h"

namespace rt::test {
namespace {

// Feeds hand-made SDL events to the platform and reads back what Input reports for the same frame.
// A frame is one batch: its events go on SDL's queue, one poll drains them into Input, and
// presses, releases and touch phases are read before the next poll replaces them. The density test
// skips the window and queue and calls the mapper directly, so it can choose window and pixel
// sizes itself. Finger positions are fractions of the window, mouse positions are window units; on
// the 1000 x 400 test window, (0.5, 0.5) and (500, 200) are the same point.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The state follows from the type, so a down event can never carry a released button. `which`
// tells a real mouse (0 here) from SDL's own copy of a finger (SDL_TOUCH_MOUSEID).
SDL_Event mouse_button(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Only the scancode is filled in; the key symbol stays zero, so a mapping that went by symbol
// would not recognise these events.
SDL_Event key(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Each event is copied because the list's elements are const and SDL_PushEvent takes a plain
// pointer. It returns 0 for a filtered event and a negative number for an error, so the test for 1
// catches both. A failed ASSERT leaves only this function, not the calling test.
void push(std::initializer_list<SDL_Event> events) {
    for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

struct Counts {
    int downs = 0, ups = 0, touch_began = 0, touch_ended = 0;
};

// Runs frames of events through the platform and counts what Input reported.
Counts run_frames(SdlPlatform& platform, Input& input,
                  std::initializer_list<std::initializer_list<SDL_Event>> frames) {
    Counts n;
    for (auto frame : frames) {
        // The whole inner list is queued before the single poll, so its events land in the same
        // frame; separate lists make separate frames.
        push(frame);
        EXPECT_TRUE(platform.poll(input));
        n.downs += input.pointer_went_down();
        n.ups += input.pointer_went_up();
        // Phases are counted after each poll, since a touch that began in this frame has another
        // phase, or is gone, in a later one.
        for (const Touch& t : input.touches()) {
            n.touch_began += t.phase == TouchPhase::Began;
            n.touch_ended += t.phase == TouchPhase::Ended;
        }
    }
    return n;
}

TEST(SdlInput, OneTapIsOnePressWhateverSdlMakesOfIt) {
    struct Case {
        const char* what;
        // With this on, a finger is expected to leave the pointer alone: no downs or ups, only the
        // touch.
        bool multi_touch;
        bool finger;  // a real finger tap, with SDL's mouse copy of it
        bool mouse;   // a real mouse click
        int downs, ups, began, ended;
    };
    const Case cases[] = {
        {"finger, single touch", false, true, false, 1, 1, 1, 1},
        {"finger, multi-touch: a touch only", true, true, false, 0, 0, 1, 1},
        {"mouse click", false, false, true, 1, 1, 0, 0},
        {"mouse click with multi-touch on", true, false, true, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window and Input for each case, so no held finger or button carries over into the
        // next.
        HeadlessWindow window;
        Input input;
        input.set_multi_touch(c.multi_touch);
        std::vector<SDL_Event> down, up;
        if (c.finger) {
            // SDL's copy comes before the finger going down and after it going up, so it cannot be
            // spotted by a finger already being held; only its mouse id gives it away. In the
            // multi-touch case a copy let through would show as a press where none is expected.
            down = {mouse_button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 500, 200),
                    finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f)};
            up = {finger(SDL_FINGERUP, 42, 0.5f, 0.5f),
                  mouse_button(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 500, 200)};
        }
        if (c.mouse) {
            down.push_back(mouse_button(SDL_MOUSEBUTTONDOWN, 0, 500, 200));
            up.push_back(mouse_button(SDL_MOUSEBUTTONUP, 0, 500, 200));
        }
        Counts n;
        // Two taps over four frames with the same finger id: if the first up did not free the
        // finger, the second tap would not begin a new touch.
        for (auto* frame : {&down, &up, &down, &up}) {
            for (SDL_Event e : *frame) ASSERT_EQ(SDL_PushEvent(&e), 1);
            ASSERT_TRUE(window.platform->poll(input));
            n.downs += input.pointer_went_down();
            n.ups += input.pointer_went_up();
            for (const Touch& t : input.touches()) {
                n.touch_began += t.phase == TouchPhase::Began;
                n.touch_ended += t.phase == TouchPhase::Ended;
            }
            // Comparing pointers picks out the down frames. Finger and mouse cases share one
            // expected point, as 0.5 of 1000 x 400 is (500, 200).
            if (frame == &down && c.downs) {
                EXPECT_EQ(input.pointer_position(), (Vec2{500, 200}));
            }
        }
        // Two taps, each counted once.
        EXPECT_EQ(n.downs, 2 * c.downs);
        EXPECT_EQ(n.ups, 2 * c.ups);
        EXPECT_EQ(n.touch_began, 2 * c.began);
        EXPECT_EQ(n.touch_ended, 2 * c.ended);
    }
}

TEST(SdlInput, FingersGetSmallIdsAndOnlyTheFirstMovesThePointer) {
    HeadlessWindow window;
    Input input;
    input.set_multi_touch(false);
    run_frames(
        *window.platform, input,
        {{finger(SDL_FINGERDOWN, 900, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 901, 0.9f, 0.9f)}});
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].finger_id, 0);
    EXPECT_EQ(input.touches()[1].finger_id, 1);
    // 0.1 of 1000 x 400. Had the second finger driven the pointer, this would be (900, 360).
    EXPECT_EQ(input.pointer_position(), (Vec2{100, 40}));

    run_frames(*window.platform, input, {{finger(SDL_FINGERMOTION, 901, 0.8f, 0.8f)}});
    EXPECT_EQ(input.pointer_position(), (Vec2{100, 40}));  // the second finger: a touch only
    // Looked up by the small id, not SDL's 901; the ASSERT stops the test before a null touch is
    // read.
    ASSERT_NE(input.touch(1), nullptr);
    EXPECT_EQ(input.touch(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(1)->position, (Vec2{800, 320}));

    // The first finger lifts: the pointer is released; a new finger takes the free id 0 and,
    // with no primary finger left, drives the pointer.
    const Counts n = run_frames(
        *window.platform, input,
        {{finger(SDL_FINGERUP, 900, 0.1f, 0.1f)}, {finger(SDL_FINGERDOWN, 902, 0.5f, 0.5f)}});
    // Finger 901 is still down but does not take the pointer over: there is one release, one press
    // by the new finger, and the pointer ends at (500, 200), not at 901's (800, 320).
    EXPECT_EQ(n.ups, 1);
    EXPECT_EQ(n.downs, 1);
    ASSERT_NE(input.touch(0), nullptr);
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(input.pointer_position(), (Vec2{500, 200}));
}

TEST(SdlInput, LosingFocusCancelsTouchesAndReleasesThePointer) {
    HeadlessWindow window;
    Input input;
    input.set_multi_touch(false);
    run_frames(*window.platform, input, {{finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)}});
    ASSERT_TRUE(input.pointer_held());
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    run_frames(*window.platform, input, {{focus}});
    EXPECT_FALSE(input.pointer_held());
    // The cancelled touch is still listed in the frame that cancels it, so a game can react to it.
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);
    // The finger's late up finds nothing to end.
    run_frames(*window.platform, input, {{finger(SDL_FINGERUP, 5, 0.5f, 0.5f)}});
    // An empty list also shows that the cancelled touch is dropped at the next poll.
    EXPECT_TRUE(input.touches().empty());
}

TEST(SdlInput, EscapeAndTheBackKeyAreKey27) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool is_back;
    };
    const Case cases[] = {
        {"escape", key(SDL_SCANCODE_ESCAPE), true},
        {"the device's back key", key(SDL_SCANCODE_AC_BACK), true},
        {"a held escape repeating", key(SDL_SCANCODE_ESCAPE, true), false},
        {"another key", key(SDL_SCANCODE_SPACE), false},
    };
    HeadlessWindow window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The window is shared but Input is new, so a key pressed in one case cannot answer for
        // the next.
        Input input;
        run_frames(*window.platform, input, {{c.event}});
        EXPECT_EQ(input.key_went_down(kKeyEscape), c.is_back);
        // One frame with no events at all: the press must fade without a key-up.
        run_frames(*window.platform, input, {{}});
        EXPECT_FALSE(input.key_went_down(kKeyEscape));  // one frame only
    }
}

TEST(SdlInput, ClosingTheWindowEndsTheLoop) {
    HeadlessWindow window;
    Input input;
    EXPECT_TRUE(window.platform->poll(input));
    // The size is read after a poll, which is what hands the window's size to Input.
    EXPECT_EQ(input.screen_size(), (Vec2{1000, 400}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push({quit});
    EXPECT_FALSE(window.platform->poll(input));
}

TEST(SdlInput, CursorFollowsInput) {
    HeadlessWindow window;
    Input input;
    input.set_cursor_visible(false);
    window.platform->poll(input);
    // SDL_QUERY reads the cursor state without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    input.set_cursor_visible(true);
    window.platform->poll(input);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST(SdlInput, HighDensityWindowsReportOutputPixels) {
    // A window of 500 x 200 units drawn on 1000 x 400 pixels.
    sdl::SdlInputMapper mapper;
    // Window units first, output pixels second: a factor of 2 each way, so a click at (100, 50)
    // becomes (200, 100).
    mapper.set_sizes({500, 200}, {1000, 400});
    Input input;
    input.set_multi_touch(false);
    mapper.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 0, 100, 50), input);
    EXPECT_EQ(input.pointer_position(), (Vec2{200, 100}));
    // The button is let go first, so that the finger finds the pointer free.
    mapper.handle(mouse_button(SDL_MOUSEBUTTONUP, 0, 100, 50), input);
    // Touches come normalised to the window: scaled to the pixels, not the units.
    mapper.handle(finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f), input);
    // 0.25 x 1000 and 0.5 x 400; scaling by the window's units would give (125, 100).
    EXPECT_EQ(input.pointer_position(), (Vec2{250, 200}));
    ASSERT_NE(input.touch(0), nullptr);
    EXPECT_EQ(input.touch(0)->position, (Vec2{250, 200}));
}

TEST(SdlPlatformClock, HeadlessFramesAreASixtiethOfASecond) {
    HeadlessWindow window;
    // The calls come back to back, so a real clock would give times near zero; a fixed step keeps
    // headless runs repeatable.
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(window.platform->frame_seconds(), 1.0 / 60);
}

}  // namespace
}  // namespace rt::test
