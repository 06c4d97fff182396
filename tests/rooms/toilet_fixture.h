#pragma once
// The real play scene with level 2 chosen, started: the toilet as the child finds it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rooms/toilet/commmode.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/script/registry.h"
#include "shell/game_manager.h"
#include "shell/ui.h"
#include "tests/rooms/play_scene_fixture.h"

namespace game::testing {

inline constexpr int kToiletLevel = 2;

class ToiletRoom : public PlaySceneTest {
protected:
    void SetUp() override {
        start_level(kToiletLevel);
        room = running_room<Commmode>();
        ASSERT_NE(room, nullptr) << "level 2 has no toilet room manager";
    }
    // A field of the room by name, private ones included, as the state dump reads it.
    int room_field(const std::string& name) const {
        const rt::ComponentInfo* info = rt::Registry::global().find("Commmode");
        return info->field(name)->read(room).get<int>();
    }

    Commmode* room = nullptr;
};

}  // namespace game::testing
