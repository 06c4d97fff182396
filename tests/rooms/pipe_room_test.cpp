// The pipe room on the authored level: what the content must hold, the wrench's comings and
// goings, the old pipes' falls however quickly they are tapped, and the end with the panel.
#include "effects/jellyeffect.h"
#include "effects/looping_effects.h"
#include "interaction/dg.h"
#include "interaction/tap_button.h"
#include "rooms/pipe/pipe_collision.h"
#include "runtime/media/particle_system.h"
#include "runtime/physics/box_collider.h"
#include "tests/rooms/pipe_fixture.h"

namespace game::testing {
namespace {

// Pipe n, its place "item" n and its piece "hint" n belong together by number alone, so a renamed
// object breaks the room without any compile error. Each pipe is checked with its two partners.
TEST_F(PipeRoom, TheLevelHoldsWhatTheRoomAndItsRulesAddress) {
    for (int n = 1; n <= PipeScene::kPipes; ++n) {
        rt::GameObject& p = pipe(n);
        SCOPED_TRACE(p.name());
        EXPECT_EQ(p.tag(), "pipes");
        ASSERT_NE(p.get<rt::BoxCollider>(), nullptr);
        EXPECT_TRUE(p.get<rt::BoxCollider>()->enabled());
        EXPECT_NE(p.get<rt::PhysicsBody>(), nullptr);
        auto* button = p.get<TapButton>();
        ASSERT_NE(button, nullptr);
        // The pipes are no buttons until the sixth wrench job is done; the tests further down see
        // them switched on then.
        EXPECT_FALSE(button->enabled());
        EXPECT_EQ(button->ObjectNumber, n);
        EXPECT_EQ(button->targetObject.get(), &room->object());
        EXPECT_EQ(button->TouchUp, "droppipe");
        // The order of the children matters: index 1 is the running water, index 2 the hint that
        // later appears and falls with the pipe.
        ASSERT_EQ(p.child_count(), 3);
        auto* water = p.child(1)->get<rt::ParticleSystem>();
        ASSERT_NE(water, nullptr);
        EXPECT_TRUE(water->is_playing());
        EXPECT_FALSE(p.child(2)->active_self());
        rt::GameObject& place = obj("item" + std::to_string(n));
        EXPECT_FLOAT_EQ(place.get<rt::SpriteRenderer>()->color.a, 0);
        rt::GameObject& piece = obj("hint" + std::to_string(n));
        EXPECT_EQ(piece.parent(), &obj("popup"));
        EXPECT_NE(piece.get<rt::SpriteRenderer>(), nullptr);
    }
    rt::GameObject& wrench = obj("wrench");
    EXPECT_NE(wrench.get<PipeCollision>(), nullptr);
    EXPECT_EQ(wrench.parent()->position(), (rt::Vec3{0, 0, 0}))
        << "the contact puts a world point into the wrench's local position";
}

TEST_F(PipeRoom, StartTakesTheRowsOverAndTheWrenchSlidesInBeforeItCanBeHeld) {
    EXPECT_TRUE(GameManager::Instance().rooms.pipe_scene);
    EXPECT_FALSE(GameManager::Instance().rooms.bathroom_scene);
    EXPECT_FALSE(GameManager::Instance().rooms.commode_scene);
    rt::GameObject& wrench = obj("wrench");
    // Looks shortly before and shortly after the slide's end, at 0.9 and 1.1 seconds. Until it
    // ends the wrench has neither drag nor an enabled box, so it can be neither held nor brought
    // into contact on its way in.
    run(0.9);
    EXPECT_EQ(wrench.get<dg>(), nullptr);
    EXPECT_FALSE(wrench.get<rt::BoxCollider>()->enabled());
    run(0.2);
    EXPECT_NEAR(wrench.position().x, PipeScene::kWrenchRestX, 1e-4);
    EXPECT_NEAR(wrench.position().y, PipeScene::kWrenchRestY, 1e-4);
    EXPECT_NE(wrench.get<dg>(), nullptr);
    EXPECT_NE(wrench.get<jellyeffect>(), nullptr);
    EXPECT_TRUE(wrench.get<rt::BoxCollider>()->enabled());
}

// Wherever a finger takes the wrench on the screen, its box can meet nothing but the pipes:
// the drips have fallen away by the time it can be held, and the catcher lies out of reach.
TEST_F(PipeRoom, OnceTheWrenchCanBeHeldOnlyThePipesAreWithinItsReach) {
    // Past the end of the slide in, from when the wrench can be held.
    run(1.1);
    rt::GameObject& wrench = obj("wrench");
    ASSERT_NE(wrench.get<dg>(), nullptr);
    const rt::BoxCollider& box = *wrench.get<rt::BoxCollider>();
    const float jelly = 1.15f;  // the squash and stretch overshoots a little
    // Half the screen plus the full stretched box, not half of it, which errs on the strict side.
    // A box 2 wide gives 8.89 + 2 * 1.15 = 11.19.
    const float reach_x = 8.89f + box.size.x * jelly, reach_y = 5 + box.size.y * jelly;
    for (rt::BoxCollider* c : engine.scene().all<rt::BoxCollider>()) {
        rt::GameObject& o = c->object();
        if (!c->live() || &o == &wrench || o.tag() == "pipes") continue;
        // The wrench's own grip, and the shell's Home button over every room, meet no rule.
        if (o.parent() == &wrench || o.name() == "roomhome") continue;
        // The half extents below describe an upright box. For a turned one they would be wrong, so
        // the test stops here instead of judging it.
        ASSERT_EQ(o.euler().z, 0) << o.name();
        const rt::Vec3 s = o.local_scale(), at = o.position() + c->offset;
        const float half_w = c->size.x * s.x / 2, half_h = c->size.y * s.y / 2;
        // Two ranges overlap when each begins before the other ends. With a reach of 11.19, a box
        // centred at 12 and 2 wide starts at 11 and counts as within.
        const bool within = at.x - half_w < reach_x && at.x + half_w > -reach_x &&
                            at.y - half_h < reach_y && at.y + half_h > -reach_y;
        EXPECT_FALSE(within) << o.name() << " at " << at.x << ", " << at.y;
    }
}

TEST_F(PipeRoom, FiveJobsBringTheWrenchBackAndTheSixthSendsItOutToStartTheOldPipes) {
    run(1.1);
    rt::GameObject& wrench = obj("wrench");
    // The count goes up at once with the job, while the wrench needs about a second to return,
    // hence the wait before its position is read.
    for (int job = 1; job <= 5; ++job) {
        finish_job();
        EXPECT_EQ(counter(), job);
        run(1.1);
        EXPECT_NEAR(wrench.position().x, PipeScene::kWrenchRestX, 1e-4) << "job " << job;
    }
    finish_job();
    // Back to zero at the sixth job, because the same counter then counts the tapped pipes.
    EXPECT_EQ(counter(), 0);
    run(1.1);
    EXPECT_NEAR(wrench.position().x, PipeScene::kWrenchOutX, 1e-4);
    EXPECT_EQ(room->respawns.size(), 6u);
    for (int n = 1; n <= PipeScene::kPipes; ++n) {
        rt::GameObject& p = pipe(n);
        EXPECT_TRUE(p.get<TapButton>()->enabled()) << p.name();
        EXPECT_TRUE(p.get<rt::BoxCollider>()->enabled()) << p.name();
        // Asks for exactly one, not merely for some: a pipe made ready twice would carry two.
        EXPECT_EQ(p.get_all<jellyeffect>().size(), 1u) << p.name();
        EXPECT_EQ(p.child(2)->local_scale(), (rt::Vec3{1, 1, 0})) << p.name();
    }
}

// Begins with the wrench's work done and the old pipes tappable. The tests call droppipe()
// directly, so they set the time between taps themselves.
class OldPipes : public PipeRoom {
protected:
    void SetUp() override {
        PipeRoom::SetUp();
        run(1.1);
        // Six jobs with no frame between them, so the wrench never gets back in between; the count
        // alone must carry the room to the next stage.
        for (int job = 1; job <= 6; ++job) finish_job();
        run(1.2);  // the wrench leaves and the pipes become buttons
        ASSERT_TRUE(pipe(1).get<TapButton>()->enabled());
        // Kept so that the tests can tell that the panel has not moved yet.
        panel_rest_x = obj("popup").position().x;
    }
    float panel_rest_x = 0;
};

TEST_F(OldPipes, ATappedPipeStopsBeingAButtonAndFallsSpinningWithItsHint) {
    room->droppipe(3);
    EXPECT_EQ(counter(), 1);
    EXPECT_FALSE(pipe(3).get<TapButton>()->enabled());
    EXPECT_NE(pipe(3).get<LoopRotate>(), nullptr);
    run(1.05);
    EXPECT_NEAR(pipe(3).position().y, PipeScene::kPipeFallY, 1e-4);
    EXPECT_NEAR(pipe(3).child(2)->position().y, PipeScene::kPipeFallY, 0.01f);
    // Taken after the fall has ended; a different angle 0.3 seconds later shows that the spin goes
    // on independently of it.
    const float turned = pipe(3).local_euler().z;
    run(0.3);
    EXPECT_NE(pipe(3).local_euler().z, turned) << "still spinning where it lies";
}

TEST_F(OldPipes, TappedWithinASecondThePanelComesOnceAtTheFirstFallAfterTheSixthTap) {
    // The taps fall at 0, 0.1 and so on to 0.5 seconds, and the loop ends at 0.6. A fall takes
    // about a second, so all six are counted before the first one lands.
    for (int n = 1; n <= PipeScene::kPipes; ++n) {
        room->droppipe(n);
        run(0.1);
    }
    EXPECT_EQ(counter(), 6);
    EXPECT_EQ(obj("popup").position().x, panel_rest_x);
    // Brings the time to 1.05 seconds: the first pipe is down, the second lands at about 1.1. That
    // first landing finds the count at 6, calls the panel and sets the count to zero, so the later
    // landings find nothing to start.
    run(0.45);  // the first fall lands
    EXPECT_EQ(counter(), 0);
    EXPECT_EQ(engine.tweens().count(obj("popup"), rt::TweenKind::Move), 1);
    run(1.1);
    EXPECT_NEAR(obj("popup").position().x, PipeScene::kPanelInX, 1e-4);
    // A second arrival of the panel would show here as two drags on a piece.
    for (int n = 1; n <= PipeScene::kPipes; ++n)
        EXPECT_EQ(obj("hint" + std::to_string(n)).get_all<dg>().size(), 1u) << n;
    EXPECT_EQ(counter(), 0) << "the later falls changed nothing";
}

TEST_F(OldPipes, TappedSlowlyThePanelWaitsForTheSixthFall) {
    // Here each pipe lands before the next is tapped, so the landings find 1 to 5 and the panel
    // stays where it is.
    for (int n = 1; n <= 5; ++n) {
        room->droppipe(n);
        run(1.2);
    }
    EXPECT_EQ(obj("popup").position().x, panel_rest_x);
    room->droppipe(6);
    // The sixth tap alone does not call the panel; it starts to move between 0.9 and 1.1 seconds
    // later, when the pipe is down.
    run(0.9);
    EXPECT_EQ(engine.tweens().count(obj("popup")), 0);
    run(0.2);
    EXPECT_EQ(engine.tweens().count(obj("popup"), rt::TweenKind::Move), 1);
}

TEST_F(OldPipes, TheSixthPlacedPieceEndsTheLevelWhenThePanelHasGone) {
    for (int n = 1; n <= PipeScene::kPipes; ++n) room->droppipe(n);
    // About one second for the falls and another for the panel to come in. The count is zero again
    // by then and ready for the pieces.
    run(2.2);
    // Five pieces are not enough: the panel must still be in place after more than the time it
    // needs to leave.
    for (int n = 1; n <= 5; ++n) room->check_fitting();
    run(1.1);
    EXPECT_NEAR(obj("popup").position().x, PipeScene::kPanelInX, 1e-4);
    EXPECT_FALSE(GameManager::Instance().endlevel);
    room->check_fitting();
    // The end waits for the panel's slide out, so it is still missing at 0.9 seconds and there at
    // 1.1.
    run(0.9);
    EXPECT_FALSE(GameManager::Instance().endlevel);
    run(0.2);
    EXPECT_NEAR(obj("popup").position().x, PipeScene::kPanelOutX, 1e-4);
    EXPECT_TRUE(GameManager::Instance().endlevel);
    EXPECT_EQ(engine.tweens().count(obj("next"), rt::TweenKind::Move), 1);
}

}  // namespace
}  // namespace game::testing
