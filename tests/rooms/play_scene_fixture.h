#pragma once
// The real play scene with a level chosen and started, as the child finds it, and what every
// room's tests ask of it: run for a while, find an object, read its sprite.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "interaction/room.h"
#include "runtime/content/scene_loader.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/script/registry.h"
#include "shell/controller.h"
#include "shell/game_manager.h"
#include "shell/ui.h"

namespace game::testing {

// The room manager that the level host started, when it is of class R; null otherwise.
template <class R>
R* running_room() {
    const Controller* host = Controller::instance.get();
    return host ? dynamic_cast<R*>(host->room()) : nullptr;
}

// Loads the play scene with `level` chosen and runs it until the room has started: the host
// switches the level root on in its own start, so the room starts a frame later.
inline void start_play_scene(rt::Engine& engine, int level) {
    UI::level = level;
    rt::load_scene_file(engine.scene(), {TIDY_SOURCE_DIR "/assets", {}}, "scenes/play.json");
    engine.step(1.0 / 60);
    engine.step(1.0 / 60);
}

class PlaySceneTest : public ::testing::Test {
protected:
    // With the game-wide flags as a new process has them.
    void start_level(int level) {
        GameManager::reset_for_tests();
        start_play_scene(engine, level);
    }
    void TearDown() override {
        UI::level = 0;
        GameManager::reset_for_tests();
    }

    void frame() { engine.step(1.0 / 60); }
    void run(double seconds) {
        const long frames = std::lround(seconds * 60);
        for (long i = 0; i < frames; ++i) frame();
    }
    // The active object of that name (rooms switched off share some names), else an inactive
    // one; fails the test when there is none.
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

    rt::Engine engine;
};

}  // namespace game::testing
