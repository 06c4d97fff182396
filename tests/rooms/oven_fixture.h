#pragma once
// The real play scene with level 5 chosen, started: the oven as the child finds it, with a
// finger that taps and drags through the same input path as a real one.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "rooms/oven/oven.h"
#include "runtime/scene/camera.h"
#include "tests/rooms/toilet_fixture.h"

namespace game::testing {

inline constexpr int kOvenLevel = 5;

class OvenRoom : public PlaySceneTest {
protected:
    void SetUp() override {
        start_level(kOvenLevel);
        room = running_room<Oven>();
        ASSERT_NE(room, nullptr) << "level 5 has no oven room manager";
    }
    int room_field(const std::string& name) const {
        const rt::ComponentInfo* info = rt::Registry::global().find("Oven");
        return info->field(name)->read(room).get<int>();
    }

    rt::Vec2 screen(rt::Vec3 world) {
        return engine.main_camera()->world_to_screen(world, engine.input().screen_size());
    }
    void press(rt::Vec3 at) {
        engine.input().begin_frame();
        engine.input().pointer_pressed(screen(at));
        frame();
    }
    void hold(rt::Vec3 at) {
        engine.input().begin_frame();
        engine.input().pointer_moved(screen(at));
        frame();
    }
    void release(rt::Vec3 at) {
        engine.input().begin_frame();
        engine.input().pointer_released(screen(at));
        frame();
    }
    void tap(const std::string& name) {
        const rt::Vec3 at = obj(name).position();
        press(at);
        release(at);
        run(0.2);  // the button's pressed picture and wait
    }
    // Presses the tool where it rests and carries it in small steps through the points of `path`,
    // then lets go at the last one.
    void drag(const std::string& tool, std::initializer_list<rt::Vec3> path) {
        rt::Vec3 at = obj(tool).position();
        press(at);
        for (const rt::Vec3& next : path) {
            glide(at, next);
            at = next;
        }
        release(at);
    }
    void glide(rt::Vec3 a, rt::Vec3 b) {
        constexpr int kSteps = 12;
        for (int i = 1; i <= kSteps; ++i) {
            const float t = static_cast<float>(i) / kSteps;
            hold({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0});
        }
    }
    // The four choices, all of them: the decoration stage done, the tool shelf on its way.
    void decorate() {
        for (int c = 1; c <= Oven::kCategories; ++c) {
            tap("mydecobuttons" + std::to_string(c));
            tap(std::string(kFamilies[c - 1]) + "1");
        }
    }
    static constexpr const char* kFamilies[] = {"decobuttons", "ddecobuttons", "sdecobuttons",
                                                "adecobuttons"};

    Oven* room = nullptr;
};

}  // namespace game::testing
