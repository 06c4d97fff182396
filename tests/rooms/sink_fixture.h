/*
 * Starts level 4 afresh for each sink test and keeps the running room in `room`, through which the
 * tests drive the stages by direct calls. The helpers then read the outcome from the scene by
 * object name. SetUp() has to load the level before it asks for the room, and a failed lookup ends
 * the test there.
 */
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

class SinkRoom : public PlaySceneTest {
protected:
    void SetUp() override {
        start_level(kSinkLevel);
        room = running_room<Sink>();
        ASSERT_NE(room, nullptr) << "level 4 has no sink room manager";
    }
    float alpha(const std::string& name) { return obj(name).get<rt::SpriteRenderer>()->color.a; }
    bool sprite_on(const std::string& name) {
        return obj(name).get<rt::SpriteRenderer>()->enabled();
    }
    // A box that was removed reads as off, just like a disabled one, so false does not tell the
    // two apart.
    bool collider_on(const std::string& name) {
        auto* box = obj(name).get<rt::BoxCollider>();
        return box && box->enabled();
    }

    Sink* room = nullptr;
};

}  // namespace game::testing
