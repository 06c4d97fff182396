// Every level's touch areas, as the child meets them: none under the room's Home button, so a
// tap meant for the room never leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/physics/box_collider.h"
#include "tests/rooms/play_scene_fixture.h"

namespace game::testing {
namespace {

struct Rect {
    float left, bottom, right, top;
    bool overlaps(const Rect& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

// The box a collider covers on screen (world x and y), turns and scale included.
Rect world_rect(const rt::BoxCollider& box) {
    const rt::Affine m = box.object().world_matrix();
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            const rt::Vec3 p = m.apply(
                {box.offset.x + sx * box.size.x, box.offset.y + sy * box.size.y, box.offset.z});
            r = {std::min(r.left, p.x), std::min(r.bottom, p.y), std::max(r.right, p.x),
                 std::max(r.top, p.y)};
        }
    return r;
}

void collect(rt::GameObject& o, std::vector<rt::BoxCollider*>& out) {
    if (auto* box = o.get<rt::BoxCollider>()) out.push_back(box);
    for (rt::GameObject* child : o.children()) collect(*child, out);
}

class TouchAreasTest : public PlaySceneTest {
protected:
    int level_count() {
        start_level(1);
        return static_cast<int>(Controller::instance->AllLevels.size()) - 1;
    }
    // Every collider under the level's root, whatever it does now: a switched-off one is
    // switched on later in the room, where it is.
    std::vector<rt::BoxCollider*> room_colliders() {
        std::vector<rt::BoxCollider*> out;
        if (rt::GameObject* root = Controller::instance->level_root.get()) collect(*root, out);
        return out;
    }
};

// Checked as the room opens and once its first tools have slid in.
TEST_F(TouchAreasTest, NothingOfARoomLiesUnderHome) {
    const int levels = level_count();
    ASSERT_GE(levels, 10);
    for (int level = 1; level <= levels; ++level) {
        start_level(level);
        const rt::BoxCollider* home = obj("roomhome").get<rt::BoxCollider>();
        ASSERT_NE(home, nullptr);
        for (double settle : {0.0, 3.0}) {
            run(settle);
            for (rt::BoxCollider* box : room_colliders())
                EXPECT_FALSE(world_rect(*box).overlaps(world_rect(*home)))
                    << "level " << level << " after " << settle << " s: \"" << box->object().name()
                    << "\" lies under Home";
        }
    }
}

}  // namespace
}  // namespace game::testing
