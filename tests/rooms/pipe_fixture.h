#pragma once
// The real play scene with level 9 chosen, started: the pipe room as the child finds it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rooms/pipe/pipe_scene.h"
#include "runtime/physics/box_collider.h"
#include "runtime/script/registry.h"
#include "tests/rooms/toilet_fixture.h"

namespace game::testing {

inline constexpr int kPipeLevel = 9;

class PipeRoom : public PlaySceneTest {
protected:
    void SetUp() override {
        start_level(kPipeLevel);
        room = running_room<PipeScene>();
        ASSERT_NE(room, nullptr) << "level 9 has no pipe room manager";
    }
    rt::GameObject& pipe(int n) { return obj("pipe" + std::to_string(n)); }
    // The end of one wrench job, with the wrench's box switched off as the pipe contact leaves it.
    void finish_job() {
        if (auto* box = obj("wrench").get<rt::BoxCollider>()) box->set_enabled(false);
        room->stopanimation();
    }
    int counter() const {
        const rt::ComponentInfo* info = rt::Registry::global().find("PipeScene");
        return info->field("counter")->read(room).get<int>();
    }

    PipeScene* room = nullptr;
};

}  // namespace game::testing
