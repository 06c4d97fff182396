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

class PipeRoom : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::reset_for_tests();
        start_play_scene(engine, kPipeLevel);
        room = PipeScene::instance.get();
        ASSERT_NE(room, nullptr) << "level 9 has no pipe room manager";
    }
    void TearDown() override {
        UI::level = 0;
        GameManager::reset_for_tests();
    }

    void run(double seconds) {
        const long frames = std::lround(seconds * 60);
        for (long i = 0; i < frames; ++i) engine.step(1.0 / 60);
    }
    rt::GameObject& obj(const std::string& name) {
        rt::GameObject* o = engine.scene().find(name);
        if (!o) o = engine.scene().find_any(name);
        if (!o) ADD_FAILURE() << "no object \"" << name << "\"";
        return o ? *o : *engine.scene().create("missing " + name);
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

    rt::Engine engine;
    PipeScene* room = nullptr;
};

}  // namespace game::testing
