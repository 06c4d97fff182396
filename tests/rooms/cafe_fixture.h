/*
 * Starts a level on the shared play scene, keeps a pointer to its cafe, and answers tests'
 * questions about the running state.
 */
#pragma once
// The real play scene with the cafe chosen as level 7 or 8, started.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rooms/cafe/cafe.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/script/registry.h"
#include "shell/game_manager.h"
#include "shell/ui.h"
#include "tests/rooms/toilet_fixture.h"

namespace game::testing {

class CafeRoom : public PlaySceneTest {
protected:
    // ASSERT_NE leaves only this function, so the calling test carries on with a null room.
    void start_level(int level) {
        PlaySceneTest::start_level(level);
        room = running_room<Cafe>();
        ASSERT_NE(room, nullptr) << "level " << level << " has no cafe";
    }
    bool moving(const std::string& name) {
        return engine.tweens().count(obj(name), rt::TweenKind::Move) > 0;
    }
    // Looked up by name, so both strings must match the registration; call start_level first.
    int counter() const {
        return rt::Registry::global().find("Cafe")->field("counter")->read(room).get<int>();
    }
    int active_with_tag(const std::string& tag) {
        return static_cast<int>(engine.scene().find_all_with_tag(tag).size());
    }

    Cafe* room = nullptr;
};

}  // namespace game::testing
