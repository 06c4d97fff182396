// Which tweens run: replacing, dropping, stopping, pausing, and the end of the object.
#include <gtest/gtest.h>

#include "tests/tween/tween_probe.h"

namespace rt::tween_test {
namespace {

// Drives an engine by hand-stepped frames and checks which tweens survive each event. A test makes
// requests through the tween system, steps the clock, then reads three things: how many tweens the
// object still has, where its transform stands, and which completion calls the probe recorded. The
// probe's on_call hook runs inside a completion call, so some tests change the tween list from
// there, in the middle of an update. googletest builds a new fixture for each TEST_F, so no
// engine, object or probe is shared between them.
struct TweenLifecycle : TweenFixture, testing::Test {
    // Linear half-second legs give easy fractions: 0.25 s after a start at x = 0 the object is at
    // 0.5. Ping-pong keeps the tween alive after a leg, so it goes away only when something ends
    // it.
    const TweenRequest sway{.x = 1,
                            .time = 0.5f,
                            .ease = Ease::linear,
                            .loop = LoopType::PingPong,
                            .on_complete = "done"};
};

TEST_F(TweenLifecycle, AnIdenticalRequestIsDroppedAndTheRunningOneGoesOn) {
    tweens().move_to(*object, sway);
    engine.step(0.25);
    tweens().move_to(*object, sway);
    EXPECT_EQ(tweens().count(*object), 1);
    engine.step(0.25);  // the first leg ends on its own time, not 0.5 s after the second request
    // Had the second request restarted the tween from x = 0.5, this frame would leave it halfway
    // to 1, at 0.75, with no call made.
    EXPECT_EQ(probe->count(), 1);
    EXPECT_EQ(object->position().x, 1);
}

TEST_F(TweenLifecycle, ADifferentRequestOfTheSameKindReplacesTheRunningOne) {
    tweens().move_to(*object, sway);
    tweens().scale_to(*object, {.x = 2, .time = 1, .ease = Ease::linear});
    engine.step(0.25);
    TweenRequest other = sway;
    other.on_complete = "";  // differs in one field only
    tweens().move_to(*object, other);
    EXPECT_EQ(tweens().count(*object, TweenKind::Move), 1);
    EXPECT_EQ(tweens().count(*object, TweenKind::Scale), 1);  // another kind is left alone
    // Long enough for four legs of the replacement, which has no completion name, so a recorded
    // call could come only from the replaced tween.
    run_for(2, 0.25);
    EXPECT_EQ(probe->count(), 0);  // the replaced one never ended a leg
    EXPECT_EQ(object->local_scale().x, 2);
}

TEST_F(TweenLifecycle, AFinishedTweenDoesNotCountSoItsCompletionMayStartItsTwin) {
    const TweenRequest once{.x = 1, .time = 0.5f, .ease = Ease::linear, .on_complete = "done"};
    // The finished tween must be out of the count before its completion call. The request made
    // here equals it in every field, and would otherwise be dropped as a duplicate.
    probe->on_call = [&] {
        EXPECT_EQ(tweens().count(*object), 0);
        // The probe records a call before running this hook, so the count includes the current
        // one: calls 1 and 2 each start another tween, call 3 does not.
        if (probe->count() < 3) tweens().move_to(*object, once);
    };
    tweens().move_to(*object, once);
    run_for(3, 0.25);
    // Fatal on failure, because the lines below index three calls.
    ASSERT_EQ(probe->count(), 3);
    // A tween started by a completion call first moves in the next frame, by all of its time:
    // the chain keeps its pace.
    EXPECT_EQ(probe->calls[0].game_time, 0.5);
    // Started at 0.5, the second tween uses the whole of the frames ending at 0.75 and 1.0.
    EXPECT_EQ(probe->calls[1].game_time, 1.0);
    EXPECT_EQ(probe->calls[2].game_time, 1.5);
}

TEST_F(TweenLifecycle, ACompletionThatReplacesItsLoopingTweenEndsItAtOnce) {
    // The squash-and-stretch pattern: the first leg's completion starts a different scale tween.
    probe->on_call = [&] {
        // This differs from the running request, so it replaces it rather than being dropped. It
        // names no completion, so the hook is not entered again.
        tweens().scale_to(
            *object,
            {.x = 1, .y = 0.9f, .time = 0.5f, .ease = Ease::linear, .loop = LoopType::PingPong});
    };
    tweens().scale_to(*object, {.x = 0.9f,
                                .y = 1,
                                .time = 0.25f,
                                .ease = Ease::linear,
                                .loop = LoopType::PingPong,
                                .on_complete = "done"});
    engine.step(0.75);  // time for three legs of the first, but it is replaced after one
    EXPECT_EQ(probe->count(), 1);
    EXPECT_EQ(tweens().count(*object), 1);
    // Exactly the end of the first leg: the 0.5 s left in the frame goes neither to the replaced
    // tween nor to its successor.
    EXPECT_EQ(object->local_scale(), (Vec3{0.9f, 1, 1}));
    engine.step(0.5);
    EXPECT_EQ(object->local_scale(), (Vec3{1, 0.9f, 1}));
}

TEST_F(TweenLifecycle, ACompletionMayStopTweensOfAnyObject) {
    GameObject* other = engine.scene().create("other");
    tweens().move_to(*other, {.x = 5, .time = 1, .ease = Ease::linear});
    probe->on_call = [&] {
        // Stops the very tween whose completion call is running, so the update must cope with its
        // current entry ending under it.
        tweens().stop(*object);
        tweens().stop(*other);
    };
    tweens().move_to(*object,
                     {.x = 1, .time = 0.25f, .loop = LoopType::Loop, .on_complete = "done"});
    // Time for four legs of the loop, but the stop in the first completion leaves the count at
    // one.
    engine.step(1);
    EXPECT_EQ(probe->count(), 1);
    EXPECT_EQ(tweens().count(*object) + tweens().count(*other), 0);
    // Read back rather than written as a number, so the test does not depend on whether the other
    // tween had its turn before the stop.
    const float other_x = other->position().x;
    engine.step(0.5);
    EXPECT_EQ(other->position().x, other_x);
}

TEST_F(TweenLifecycle, ClearingFromACompletionCallIsSafe) {
    probe->on_call = [&] { tweens().clear(); };
    GameObject* other = engine.scene().create("other");
    // Started before the other object's tween so that its completion, due at 0.25 s, clears the
    // list first. Swapping the two starts would upset the last check.
    tweens().move_to(*object, {.x = 1, .time = 0.25f, .on_complete = "done"});
    tweens().move_to(*other, {.x = 1, .time = 1, .ease = Ease::linear});
    engine.step(0.5);
    EXPECT_EQ(tweens().count(*other), 0);
    EXPECT_EQ(other->position().x, 0);  // cleared before its turn in the frame
}

TEST_F(TweenLifecycle, StopAllOrOneKindLeavesTheObjectWhereItIs) {
    tweens().move_to(*object, sway);
    tweens().scale_to(*object, {.x = 2, .time = 1, .ease = Ease::linear});
    tweens().rotate_to(*object, {.z = 90, .time = 1, .ease = Ease::linear});
    engine.step(0.25);
    tweens().stop(*object, TweenKind::Scale);
    EXPECT_EQ(tweens().count(*object), 2);
    tweens().stop(*object);
    EXPECT_EQ(tweens().count(*object), 0);
    // Taken after the stop and compared 1 s later, when the sway would long since have moved on.
    const Vec3 at = object->position();
    run_for(1, 0.25);
    EXPECT_EQ(object->position(), at);
    // A quarter of the way from 1 to 2, where the scale was when its kind was stopped.
    EXPECT_FLOAT_EQ(object->local_scale().x, 1.25f);
    EXPECT_EQ(probe->count(), 0);  // stopping makes no completion call
}

TEST_F(TweenLifecycle, PauseHoldsAndResumeGoesOnFromThere) {
    tweens().move_to(*object, {.x = 1, .time = 1, .ease = Ease::linear, .on_complete = "done"});
    tweens().scale_to(*object, {.x = 2, .time = 1, .ease = Ease::linear});
    engine.step(0.25);
    tweens().pause(*object);
    // Longer than the 0.75 s the tweens have left, so a pause that let time through would finish
    // them.
    run_for(2, 0.25);
    EXPECT_FLOAT_EQ(object->position().x, 0.25f);
    EXPECT_FLOAT_EQ(object->local_scale().x, 1.25f);
    EXPECT_EQ(tweens().count(*object), 2);  // paused tweens are still the object's
    tweens().resume(*object);
    // Paused time does not count: 0.25 s before the pause and 0.5 s now make 0.75, and the next
    // 0.25 s completes the move.
    run_for(0.5, 0.25);
    EXPECT_FLOAT_EQ(object->position().x, 0.75f);
    run_for(0.25, 0.25);
    EXPECT_EQ(probe->count(), 1);
}

TEST_F(TweenLifecycle, RemoveOneTakesTheFirstStarted) {
    tweens().scale_to(*object, {.x = 2, .time = 1, .ease = Ease::linear});
    tweens().move_to(*object, {.x = 1, .time = 1, .ease = Ease::linear});
    tweens().remove_one(*object);
    EXPECT_EQ(tweens().count(*object, TweenKind::Scale), 0);
    EXPECT_EQ(tweens().count(*object, TweenKind::Move), 1);
    engine.step(1);
    // The scale tween was removed before its first frame, so the scale is untouched.
    EXPECT_EQ(object->local_scale().x, 1);
    EXPECT_EQ(object->position().x, 1);
    tweens().remove_one(*object);  // nothing left: nothing happens
}

TEST_F(TweenLifecycle, DestroyingTheObjectEndsItsTweensSilently) {
    GameObject* listener = engine.scene().create("listener");
    TweenProbe* heard = listener->add<TweenProbe>();
    // Aimed at a listener that outlives the object, so a stray completion call would still be
    // heard.
    tweens().move_to(*object,
                     {.x = 1, .time = 0.5f, .on_complete = "done", .on_complete_target = listener});
    engine.step(0.25);
    engine.scene().destroy(object);
    run_for(1, 0.25);
    EXPECT_EQ(heard->count(), 0);
    EXPECT_EQ(tweens().count(*listener), 0);
}

TEST_F(TweenLifecycle, ACompletionAimedAtADestroyedObjectReachesNobody) {
    GameObject* listener = engine.scene().create("listener");
    listener->add<TweenProbe>();
    tweens().move_to(*object,
                     {.x = 1, .time = 0.5f, .on_complete = "done", .on_complete_target = listener});
    engine.scene().destroy(listener);
    // Twice the tween's time, so the completion falls due with its target already gone.
    run_for(1, 0.25);
    EXPECT_EQ(object->position().x, 1);
    EXPECT_EQ(probe->count(), 0);  // not the tweened object's scripts either
}

TEST_F(TweenLifecycle, CompletionReachesItsTargetWithItsArgument) {
    GameObject* listener = engine.scene().create("listener");
    TweenProbe* heard = listener->add<TweenProbe>();
    tweens().move_to(*object, {.x = 1,
                               .time = 0.25f,
                               .on_complete = "done_int",
                               .on_complete_target = listener,
                               .on_complete_arg = 3});
    // With no target given, the call goes to the tweened object's own scripts. The three requests
    // are of different kinds, so none replaces another.
    tweens().scale_to(
        *object,
        {.x = 1, .time = 0.25f, .on_complete = "done_text", .on_complete_arg = std::string("tub")});
    tweens().rotate_to(*object, {.z = 1, .time = 0.25f});  // no name: calls nothing
    engine.step(0.25);
    ASSERT_EQ(heard->count(), 1);
    EXPECT_EQ(heard->calls[0].arg, Arg{3});
    ASSERT_EQ(probe->count(), 1);
    EXPECT_EQ(probe->calls[0].arg, Arg{std::string("tub")});
}

TEST_F(TweenLifecycle, TheTweenOutlivesTheScriptThatStartedIt) {
    tweens().move_to(*object, {.x = 1, .time = 1, .ease = Ease::linear});
    // Only the object is read from here on, since the probe has been removed.
    object->remove(probe);
    run_for(1, 0.25);
    EXPECT_EQ(object->position().x, 1);
}

TEST_F(TweenLifecycle, AnInactiveObjectKeepsItsTweenWithoutAdvancingIt) {
    GameObject* parent = engine.scene().create("parent");
    object->set_parent(parent);
    tweens().move_to(*object, {.x = 1, .time = 1, .ease = Ease::linear, .on_complete = "done"});
    engine.step(0.25);
    // The object is deactivated through its parent, not directly; that alone must hold the tween.
    parent->set_active(false);
    run_for(2, 0.25);
    EXPECT_FLOAT_EQ(object->position().x, 0.25f);
    EXPECT_EQ(tweens().count(*object), 1);
    parent->set_active(true);
    // The 0.75 s still owed after the first frame, so the tween ends exactly here.
    run_for(0.75, 0.25);
    EXPECT_EQ(object->position().x, 1);
    EXPECT_EQ(probe->count(), 1);
}

// Finished tweens' memory is reused for later starts: whatever the earlier tween was and however
// it ended, the next one must run as one started on an engine that never ran a tween.
TEST(TweenReuse, ATweenStartedAfterOthersEndedRunsAsAFreshOne) {
    struct Earlier {
        const char* what;
        TweenRequest request;
        double run;   // seconds before it is stopped, or lets it finish
        bool stop;
        bool pause;
    };
    // Four ways to end. The first needs 0.75 s of its 1 s run; the ping-pong is stopped halfway
    // through its second leg, after one call; the third has not left its delay.
    const Earlier earlier[] = {
        {"finished after a delay", {.x = 3, .time = 0.5f, .delay = 0.25f, .on_complete = "done"},
         1, false, false},
        {"a ping-pong stopped mid-leg",
         {.x = 2, .time = 0.5f, .loop = LoopType::PingPong, .on_complete = "done"}, 0.75, true,
         false},
        {"stopped in its delay", {.x = 5, .time = 1, .delay = 2}, 0.5, true, false},
        {"paused, then stopped", {.x = 4, .time = 1}, 0.5, true, true},
    };
    // Delay, handler name and argument are all set, so a value left over from an earlier tween
    // would show in the positions or the recorded call.
    const TweenRequest later{
        .x = 1, .time = 0.5f, .delay = 0.25f, .ease = Ease::linear, .on_complete = "done_int",
        .on_complete_arg = 7};
    // The later tween's frames on an engine that ran nothing before.
    std::vector<float> expected;
    {
        TweenFixture fresh;
        fresh.object->set_position({0, 0, 0});
        fresh.tweens().move_to(*fresh.object, later);
        // Six frames of 0.125 s are the 0.25 s delay plus the 0.5 s move, so x goes 0, 0, 0.25,
        // 0.5, 0.75, 1.
        for (int i = 0; i < 6; ++i) {
            fresh.engine.step(0.125);
            expected.push_back(fresh.object->position().x);
        }
        ASSERT_EQ(fresh.probe->count(), 1);
    }
    for (const Earlier& e : earlier) {
        SCOPED_TRACE(e.what);
        // A new engine for each case, so the later tween follows exactly one earlier tween.
        TweenFixture f;
        GameObject* other = f.engine.scene().create("other");
        auto* other_probe = other->add<TweenProbe>();
        TweenRequest first = e.request;
        first.on_complete_target = ObjectHandle(other);
        f.tweens().move_to(*other, first);
        f.run_for(e.run, 0.125);
        // Pausing comes before stopping, so that the last case ends a tween while it is held.
        if (e.pause) f.tweens().pause(*other);
        if (e.stop) f.tweens().stop(*other);
        f.engine.step(0.125);  // the ended tween leaves the list
        // One call for the first two cases and none for the others; the later tween must not add
        // to it.
        const int other_calls = other_probe->count();
        f.tweens().move_to(*f.object, later);
        for (int i = 0; i < 6; ++i) {
            f.engine.step(0.125);
            EXPECT_FLOAT_EQ(f.object->position().x, expected[static_cast<std::size_t>(i)])
                << "frame " << i;
        }
        ASSERT_EQ(f.probe->count(), 1);
        // std::get throws if the argument is not held as an int, so this checks its type as well
        // as its value.
        EXPECT_EQ(std::get<int>(f.probe->calls[0].arg), 7);
        EXPECT_EQ(other_probe->count(), other_calls);  // the earlier target is called no more
        EXPECT_EQ(f.tweens().count(*other), 0);
    }
}

}  // namespace
}  // namespace rt::tween_test
