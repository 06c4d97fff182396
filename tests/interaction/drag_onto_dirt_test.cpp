// A cleaning tool dragged onto dirt: the pointer moves it before the frame's physics step, so
// the step finds it where the finger put it and the rubbing starts a frame sooner.
#include "interaction/collision_script.h"
#include "tests/interaction/bathroom_bits.h"

namespace game::testing {
namespace {

class DragOntoDirt : public BathroomBits {
protected:
    void SetUp() override {
        add_room();  // cleaned dirt is counted by the room
        duster = draggable("duster", {-4, -2, 0});
        duster->get<rt::BoxCollider>()->trigger = true;
        duster->add<CollisionScript>();
        spot = dirt("walldust1", "walldust", {3, 0, 0});
        step_frame();  // the room and the controllers start
    }

    // Frames of exactly one physics step.
    void step_frame() { engine.step(rt::Engine::kPhysicsStep); }
    void pointer(rt::Vec3 at, bool down) {
        engine.input().begin_frame();
        if (down)
            engine.input().pointer_pressed(screen(at));
        else
            engine.input().pointer_moved(screen(at));
        step_frame();
    }
    bool touching() {
        return engine.physics().touching(*duster->get<rt::BoxCollider>(),
                                         *spot->get<rt::BoxCollider>());
    }

    rt::GameObject* duster = nullptr;
    rt::GameObject* spot = nullptr;
};

TEST_F(DragOntoDirt, TheFrameThatBringsTheToolTouchesAndTheNextOneRubs) {
    pointer({-4, -2, 0}, true);
    pointer({0, -1, 0}, false);
    EXPECT_FALSE(touching());
    pointer({3, 0, 0}, false);
    EXPECT_TRUE(touching()) << "found where the drag put it, in the same frame";
    EXPECT_FLOAT_EQ(alpha(spot), 0.6f) << "arriving fades nothing";
    pointer({3.05f, 0, 0}, false);
    EXPECT_FLOAT_EQ(alpha(spot), 0.6f - CollisionScript::kFadeStep);
}

}  // namespace
}  // namespace game::testing
