// A portrait window pauses the game under the turning phone; landscape again, it goes on as it
// was, with a card's pause kept.
#include <gtest/gtest.h>

#include "runtime/engine.h"
#include "runtime/scene/camera.h"
#include "shell/rotate_hint.h"

namespace game::testing {
namespace {

class RotateHintTest : public ::testing::Test {
protected:
    // The picture starts hidden, so the test can see the hint switch it on.
    RotateHintTest() {
        rt::GameObject* cam = engine.scene().create("camera");
        cam->set_local_position({0, 0, -10});
        camera = cam->add<rt::Camera>();
        picture = engine.scene().create("rotatehint");
        picture->set_active(false);
        hint = engine.scene().create("orientation")->add<RotateHint>();
        hint->picture = rt::ObjectHandle(picture);
    }
    // The size is set before the step, so the script sees the new shape within the same frame.
    void frame_at(float w, float h) {
        engine.input().set_screen_size({w, h});
        engine.step(1.0 / 60);
    }

    rt::Engine engine;
    rt::Camera* camera = nullptr;
    rt::GameObject* picture = nullptr;
    RotateHint* hint = nullptr;
};

TEST_F(RotateHintTest, PortraitPausesAndLandscapeGoesOn) {
    frame_at(1280, 720);
    EXPECT_FALSE(picture->active_self());
    frame_at(720, 1280);
    EXPECT_TRUE(picture->active_self());
    EXPECT_EQ(engine.clock().time_scale(), 0);
    // 720 / 1280 is 0.5625; back in landscape the aspect is about 1.778.
    EXPECT_NEAR(camera->aspect, 720.0f / 1280.0f, 1e-5) << "the picture fills the window";
    const double paused_at = engine.clock().game_seconds();
    // Portrait is repeated on purpose. A hint that saved the time scale in each portrait frame
    // would save its own 0 here, and landscape could not bring back the 1 expected below.
    for (int i = 0; i < 30; ++i) frame_at(720, 1280);
    EXPECT_EQ(engine.clock().game_seconds(), paused_at);

    frame_at(1280, 720);
    EXPECT_FALSE(picture->active_self());
    EXPECT_EQ(engine.clock().time_scale(), 1);
    EXPECT_NEAR(camera->aspect, 16.0f / 9.0f, 1e-5);
}

// The picture keeps its size while the window is wide enough for it, and shrinks to keep a
// margin in a narrower one: a tall phone shows the whole arrow.
TEST_F(RotateHintTest, ThePictureFitsTheWindowsWidth) {
    hint->fit_width = 5.6f;
    const struct {
        float w, h, scale;
    } cases[] = {{720, 1280, 1}, {1080, 2340, 10 * 1080.0f / 2340 / 5.6f}, {400, 1200, 10 / 3.0f / 5.6f}};
    for (const auto& c : cases) {
        frame_at(c.w, c.h);
        EXPECT_NEAR(picture->local_scale().x, c.scale, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(picture->local_scale().y, c.scale, 1e-4) << c.w << "x" << c.h;
    }
}

TEST_F(RotateHintTest, AGamePausedBeforeStaysPaused) {
    // The scale is already 0 before the window turns, so going back must restore the earlier
    // value, not simply set 1.
    engine.clock().set_time_scale(0);  // an advert card shows
    frame_at(720, 1280);
    frame_at(1280, 720);
    EXPECT_EQ(engine.clock().time_scale(), 0);
}

}  // namespace
}  // namespace game::testing
