/*
 * Checks how read_tween_args turns a list of name and value pairs into a TweenRequest. The cases
 * pass their pairs through the read helper, then compare the fields of the result and look at the
 * problems vector, which gains a message for a pair that can't be used. A refused pair leaves its
 * field at the default, so a bad list still gives a usable request. The last test goes through the
 * tween system instead and reads the warning from stderr.
 */
#include <gtest/gtest.h>

#include "runtime/engine.h"
#include "runtime/tween/tween_args.h"

namespace rt {
namespace {

// Lets the kind default to Move, because in these tests it matters only for the name of the whole
// target.
TweenRequest read(const TweenArgs& args, std::vector<std::string>& problems,
                  TweenKind kind = TweenKind::Move) {
    return read_tween_args(kind, args, problems);
}

TEST(TweenArgs, NamesMatchWithoutCaseAndNumbersOfAnyTypeAreFloats) {
    Engine engine;
    GameObject* other = engine.scene().create("other");
    std::vector<std::string> problems;
    const TweenRequest r = read({{"X", 1},
                                 {"y", 2.5},
                                 {"Z", 3.0f},
                                 {"TIME", 2},
                                 {"Speed", 0.5},
                                 {"delay", 1},
                                 {"EaseType", "EASEINQUAD"},
                                 {"LoopType", "PINGPONG"},
                                 {"isLocal", true},
                                 {"onComplete", "dusterdg"},
                                 {"OnCompleteTarget", other},
                                 {"oncompleteparams", 7}},
                                problems);
    EXPECT_TRUE(problems.empty());
    // Exact comparison works here because 1, 2.5, 3, 2 and 0.5 have no rounding error as floats.
    EXPECT_EQ(r.x, 1.0f);
    EXPECT_EQ(r.y, 2.5f);
    EXPECT_EQ(r.z, 3.0f);
    EXPECT_EQ(r.time, 2.0f);
    EXPECT_EQ(r.speed, 0.5f);
    EXPECT_EQ(r.delay, 1.0f);
    EXPECT_EQ(r.ease, Ease::easeInQuad);
    EXPECT_EQ(r.loop, LoopType::PingPong);
    EXPECT_TRUE(r.local);
    EXPECT_EQ(r.on_complete, "dusterdg");
    EXPECT_EQ(r.on_complete_target.get(), other);
    EXPECT_EQ(r.on_complete_arg, Arg{7});
}

TEST(TweenArgs, OmittedNamesLeaveTheDefaults) {
    std::vector<std::string> problems;
    // An empty list must give the same request as one built with no arguments, and must not depend
    // on the problems vector.
    EXPECT_EQ(read({}, problems), TweenRequest{});
    const TweenRequest defaults;
    EXPECT_EQ(defaults.ease, Ease::easeOutExpo);
    EXPECT_EQ(defaults.loop, LoopType::None);
    EXPECT_EQ(defaults.delay, 0);
    EXPECT_FALSE(defaults.local);
}

TEST(TweenArgs, EaseByNameNumberOrItself) {
    struct Case {
        TweenValue value;
        Ease expected;
    };
    // A number is taken as an ease whether it comes as an int or a whole double: 21 gives linear
    // and 32.0 gives punch. The refused numbers, 33 and 2.5, are in
    // BadNamesAndValuesAreReportedAndLeftOut.
    const Case cases[] = {
        {std::string("linear"), Ease::linear},
        {std::string("EaseOutBack"), Ease::easeOutBack},
        {21, Ease::linear},
        {0, Ease::easeInQuad},
        {32.0, Ease::punch},
        {Ease::spring, Ease::spring},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        EXPECT_EQ(read({{"easetype", c.value}}, problems).ease, c.expected);
        EXPECT_TRUE(problems.empty());
    }
}

TEST(TweenArgs, LoopTypeByNameAnyCase) {
    struct Case {
        const char* name;
        LoopType expected;
    };
    for (const Case& c : {Case{"none", LoopType::None}, Case{"LOOP", LoopType::Loop},
                          Case{"pingpong", LoopType::PingPong}}) {
        std::vector<std::string> problems;
        // Pairs of the same name apply in order and the last one wins. The leading "loop" gives
        // "none" something to undo: without it that case would pass even if the name were ignored,
        // since None is the default.
        TweenRequest r = read({{"looptype", "loop"}, {"looptype", c.name}}, problems);
        EXPECT_EQ(r.loop, c.expected) << c.name;
    }
}

TEST(TweenArgs, WholeTargetGoesByTheNameOfTheKind) {
    std::vector<std::string> problems;
    const Vec3 v{1, 2, 3};
    EXPECT_EQ(read({{"position", v}}, problems, TweenKind::Move).target, v);
    EXPECT_EQ(read({{"Scale", v}}, problems, TweenKind::Scale).target, v);
    EXPECT_EQ(read({{"ROTATION", v}}, problems, TweenKind::Rotate).target, v);
    EXPECT_TRUE(problems.empty());
    // A scale given to a move is a mistake worth hearing of.
    EXPECT_EQ(read({{"scale", v}}, problems, TweenKind::Move).target, std::nullopt);
    // The vector is shared by the four reads, so one message in total means that only the
    // mismatched name was reported.
    EXPECT_EQ(problems.size(), 1u);
}

TEST(TweenArgs, CompletionArgumentOfEachType) {
    Engine engine;
    GameObject* o = engine.scene().create("o");
    struct Case {
        TweenValue value;
        Arg expected;
    };
    // A double is narrowed to a float argument, 2.5 becoming 2.5f, and an object pointer becomes
    // an ObjectHandle. An Arg goes through as it is.
    const Case cases[] = {
        {3, Arg{3}},
        {2.5, Arg{2.5f}},
        {1.5f, Arg{1.5f}},
        {std::string("tub"), Arg{std::string("tub")}},
        {o, Arg{ObjectHandle(o)}},
        {Arg{4}, Arg{4}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        EXPECT_EQ(read({{"oncompleteparams", c.value}}, problems).on_complete_arg, c.expected);
        EXPECT_TRUE(problems.empty());
    }
}

TEST(TweenArgs, BadNamesAndValuesAreReportedAndLeftOut) {
    struct Case {
        const char* name;
        TweenValue value;
        const char* said;  // a part of the message
    };
    // Several cases sit next to accepted values: 33 is one past the 32 taken as an ease above, and
    // a speed of 0 is refused although it isn't negative.
    const Case cases[] = {
        {"colour", 1, "unknown parameter \"colour\""},
        {"time", std::string("soon"), "\"time\" ignored"},
        {"time", -1, "\"time\" ignored"},
        {"speed", 0, "\"speed\" ignored"},
        {"delay", -0.5, "\"delay\" ignored"},
        {"x", std::nan(""), "\"x\" ignored"},
        {"easetype", 33, "\"easetype\" ignored"},
        {"easetype", 2.5, "\"easetype\" ignored"},
        {"easetype", std::string("wobbly"), "\"easetype\" ignored"},
        {"looptype", std::string("forever"), "\"looptype\" ignored"},
        {"islocal", 1.5, "\"islocal\" ignored"},
        {"oncompleteparams", Vec3{}, "\"oncompleteparams\" ignored"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const TweenRequest r = read({{c.name, c.value}}, problems);
        // A refused value is dropped, not clamped: a time of -1 leaves the default time, not 0.
        EXPECT_EQ(r, TweenRequest{}) << c.name;
        // Stops the test here if there is no message, because problems[0] is read next.
        ASSERT_EQ(problems.size(), 1u) << c.name;
        EXPECT_NE(problems[0].find(c.said), std::string::npos) << problems[0];
    }
}

TEST(TweenArgs, StartWarnsOnceNamingTheObjectAndStillRuns) {
    Engine engine;
    GameObject* o = engine.scene().create("tool");
    testing::internal::CaptureStderr();
    engine.tweens().start(*o, TweenKind::Move,
                          TweenArgs{{"X", 2}, {"time", 1}, {"wobble", 1}, {"easetype", "linear"}});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("\"tool\""), std::string::npos) << said;
    EXPECT_NE(said.find("\"wobble\""), std::string::npos) << said;
    // One newline means one warning line for the whole request.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // Half of a linear one-second move to 2 puts x at 1, so the bad name did not cost the good
    // ones their effect.
    engine.step(0.5);
    EXPECT_FLOAT_EQ(o->position().x, 1);
}

}  // namespace
}  // namespace rt
