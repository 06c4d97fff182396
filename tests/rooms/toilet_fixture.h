#pragma once
// The real play scene with level 2 chosen, started: the toilet as the child finds it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rooms/toilet/commmode.h"
#include "runtime/content/scene_loader.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/script/registry.h"
#include "shell/game_manager.h"
#include "shell/ui.h"

namespace game::testing {

inline constexpr int kToiletLevel = 2;

// Loads the play scene with `level` chosen and runs it until the room has started: the host
// switches the level root on in its own start, so the room starts a frame later.
inline void start_play_scene(rt::Engine& engine, int level) {
    UI::level = level;
    rt::load_scene_file(engine.scene(), {TIDY_SOURCE_DIR "/assets", {}}, "scenes/play.json");
    engine.step(1.0 / 60);
    engine.step(1.0 / 60);
}

class ToiletRoom : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::reset_for_tests();
        start_play_scene(engine, kToiletLevel);
        room = Commmode::instance.get();
        ASSERT_NE(room, nullptr) << "level 2 has no toilet room manager";
    }
    void TearDown() override {
        UI::level = 0;
        GameManager::reset_for_tests();
    }

    void run(double seconds) {
        const long frames = std::lround(seconds * 60);
        for (long i = 0; i < frames; ++i) engine.step(1.0 / 60);
    }
    // The active object of that name (the bathroom, switched off, has some of the same names),
    // else an inactive one; fails the test when there is none.
    rt::GameObject& obj(const std::string& name) {
        rt::GameObject* o = engine.scene().find(name);
        if (!o) o = engine.scene().find_any(name);
        if (!o) ADD_FAILURE() << "no object \"" << name << "\"";
        return o ? *o : *engine.scene().create("missing " + name);
    }
    rt::SpriteRenderer& sprite(const std::string& name) {
        auto* s = obj(name).get<rt::SpriteRenderer>();
        if (!s) ADD_FAILURE() << "\"" << name << "\" has no sprite";
        return s ? *s : *obj(name).add<rt::SpriteRenderer>();
    }
    // A field of the room by name, private ones included, as the state dump reads it.
    int room_field(const std::string& name) const {
        const rt::ComponentInfo* info = rt::Registry::global().find("Commmode");
        return info->field(name)->read(room).get<int>();
    }

    rt::Engine engine;
    Commmode* room = nullptr;
};

}  // namespace game::testing
