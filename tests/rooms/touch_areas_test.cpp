// Every level played through by its built-in player, its touch areas looked at on every frame
// when no finger is down: nothing a child can drag or tap lies under the room's Home button, so
// a tap meant for the room never leaves it; every touch area is big enough for a small finger
// (7 % of the play area's height each way), and no two things share a touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "interaction/collision_script.h"
#include "interaction/dg.h"
#include "interaction/kitchen_collision.h"
#include "interaction/kitchen_drag.h"
#include "interaction/tap_button.h"
#include "runtime/automation/automation.h"
#include "runtime/physics/box_collider.h"
#include "shell/autoplay_flow.h"
#include "tests/automation/automation_fixture.h"
#include "tests/rooms/play_scene_fixture.h"

namespace game::testing {
namespace {

constexpr float kScreenHalfWidth = 8.89f, kScreenHalfHeight = 5;
constexpr float kFingerSize = 0.7f;  // 7 % of the 10 units of the play area's height
constexpr float kRounding = 0.005f;

struct Rect {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    bool empty() const { return left > right; }
    void add(const Rect& o) {
        left = std::min(left, o.left);
        bottom = std::min(bottom, o.bottom);
        right = std::max(right, o.right);
        top = std::max(top, o.top);
    }
    bool overlaps(const Rect& o) const {
        constexpr float kTouching = 0.01f;  // boxes that only meet do not share a touch
        return left + kTouching < o.right && o.left + kTouching < right &&
               bottom + kTouching < o.top && o.bottom + kTouching < top;
    }
    bool finger_sized() const {
        return right - left + kRounding >= kFingerSize && top - bottom + kRounding >= kFingerSize;
    }
    bool on_screen() const {
        return right > -kScreenHalfWidth && left < kScreenHalfWidth && top > -kScreenHalfHeight &&
               bottom < kScreenHalfHeight;
    }
};

Rect world_rect(const rt::BoxCollider& box) {
    const rt::Affine m = box.object().world_matrix();
    Rect r;
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            const rt::Vec3 p =
                m.apply({box.offset.x + sx * box.size.x, box.offset.y + sy * box.size.y, 0});
            r.add({p.x, p.y, p.x, p.y});
        }
    return r;
}

// What a finger can press to move or tap the thing: its own box and its grip, when live.
Rect touch_area(const rt::GameObject& o) {
    Rect area;
    if (auto* box = o.get<rt::BoxCollider>(); box && box->live()) area.add(world_rect(*box));
    for (const rt::GameObject* c : o.children())
        if (c->name() == "grip")
            if (auto* box = c->get<rt::BoxCollider>(); box && box->live())
                area.add(world_rect(*box));
    return area;
}

bool touchable(const rt::GameObject& o) {
    if (!o.active_in_hierarchy()) return false;
    if (auto* tap = o.get<TapButton>(); tap && tap->enabled()) return true;
    return o.get<dg>() || o.get<KitchenDrag>();
}

// Garbage lying in its bin is done with: it stays draggable, but nothing asks the child to
// reach for it, and a pile in a bin overlaps by nature.
bool parked(const rt::GameObject& o) {
    const rt::GameObject* bin = o.parent();
    return bin && (bin->get<CollisionScript>() || bin->get<KitchenCollision>());
}

void collect(rt::GameObject& o, std::vector<rt::GameObject*>& out) {
    if (touchable(o)) out.push_back(&o);
    for (rt::GameObject* c : o.children()) collect(*c, out);
}

class TouchAreasInPlay : public PlaySceneTest {
protected:
    // Plays the level to its celebration; every problem seen, once each.
    std::set<std::string> play_and_look(int level) {
        engine.scene().clear_for_load();  // the level before, if any
        start_level(level);
        std::ostringstream out;
        auto driver = rt::automation::make_autoplay_driver(
            {.level = level, .flow = autoplay_flow_names()}, out);
        rt::automation::testing::QuietPlatform platform;
        std::set<std::string> problems;
        const auto celebrations = [&] { return engine.events().count("call", "nextbtn"); };
        const auto before = celebrations();
        for (int frame = 0; frame < 60 * 400; ++frame) {
            platform.poll(engine.input());
            if (driver->before_frame(engine, platform)) break;
            engine.step(platform.frame_seconds());
            if (driver->after_frame(engine, platform)) break;
            if (celebrations() > before) break;
            if (!engine.input().pointer_held()) look(level, problems);
        }
        EXPECT_GT(celebrations(), before) << "level " << level << ": " << out.str();
        return problems;
    }

    void look(int level, std::set<std::string>& problems) {
        std::vector<rt::GameObject*> things;
        const Controller* host = Controller::instance.get();
        rt::GameObject* root = host ? host->level_root.get() : nullptr;
        if (!root) return;
        collect(*root, things);
        const std::string at = "level " + std::to_string(level) + ": \"";
        const Rect home = touch_area(obj("roomhome"));
        std::vector<Rect> areas;
        for (rt::GameObject* t : things) areas.push_back(touch_area(*t));
        for (size_t i = 0; i < things.size(); ++i) {
            const Rect& a = areas[i];
            if (a.empty() || !a.on_screen()) continue;
            const std::string name = things[i]->name();
            if (a.overlaps(home)) problems.insert(at + name + "\" lies under Home");
            if (parked(*things[i])) continue;
            if (!a.finger_sized()) problems.insert(at + name + "\" is too small for a finger");
            for (size_t j = i + 1; j < things.size(); ++j)
                if (!parked(*things[j]) && areas[j].on_screen() && a.overlaps(areas[j]))
                    problems.insert(at + name + "\" and \"" + things[j]->name() +
                                    "\" share a touch");
        }
    }
};

TEST_F(TouchAreasInPlay, EveryLevelsTouchAreasAreFingerSizedApartAndClearOfHome) {
    start_level(1);
    const int levels = static_cast<int>(Controller::instance->AllLevels.size()) - 1;
    for (int level = 1; level <= levels; ++level)
        for (const std::string& p : play_and_look(level)) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace game::testing
