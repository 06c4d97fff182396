#pragma once
// The real play scene with level 4 chosen, started: the sink as the child finds it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rooms/sink/sink.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"
#include "shell/game_manager.h"
#include "shell/ui.h"
#include "tests/rooms/toilet_fixture.h"

namespace game::testing {

inline constexpr int kSinkLevel = 4;

class SinkRoom : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::reset_for_tests();
        start_play_scene(engine, kSinkLevel);
        room = Sink::instance.get();
        ASSERT_NE(room, nullptr) << "level 4 has no sink room manager";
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
    float alpha(const std::string& name) { return obj(name).get<rt::SpriteRenderer>()->color.a; }
    bool sprite_on(const std::string& name) {
        return obj(name).get<rt::SpriteRenderer>()->enabled();
    }
    bool collider_on(const std::string& name) {
        auto* box = obj(name).get<rt::BoxCollider>();
        return box && box->enabled();
    }

    rt::Engine engine;
    Sink* room = nullptr;
};

}  // namespace game::testing
