// The bathroom level as authored, driven by contact notifications and placed tools where the
// pointer cannot reach.
#include <gtest/gtest.h>

#include <string>

#include "interaction/collision_script.h"
#include "interaction/dg.h"
#include "rooms/bathroom/bathroom.h"
#include "runtime/content/scene_files.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"
#include "shell/game_manager.h"
#include "shell/ui.h"
#include "tests/rooms/play_scene_fixture.h"

namespace game {
namespace {

constexpr int kPlayScene = 2;

class BathroomRoom : public ::testing::Test {
protected:
    BathroomRoom()
        : files(TIDY_SOURCE_DIR "/assets", rt::load_game_settings(TIDY_SOURCE_DIR "/assets")) {
        GameManager::reset_for_tests();
        UI::level = 1;
        files.install(engine);
        engine.load_scene_now(kPlayScene);
        frames(2);  // the host switches the level on; the room starts
    }
    ~BathroomRoom() override { GameManager::reset_for_tests(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0 / 60);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    rt::GameObject& get(const std::string& name) {
        rt::GameObject* o = engine.scene().find(name);
        if (!o) ADD_FAILURE() << "no active object " << name;
        return o ? *o : *engine.scene().find("bathroom");
    }
    Bathroom& room() { return *game::testing::running_room<Bathroom>(); }

    // What the bin hears when an item starts to touch it.
    void bin_touched_by(const std::string& item) {
        get("dustbin").get<CollisionScript>()->on_contact_enter(*get(item).get<rt::BoxCollider>());
        frames(1);
    }

    void finish_garbage() {
        for (int n = 1; n <= 6; ++n) bin_touched_by("garbage" + std::to_string(n));
        seconds(3.5);  // the bin leaves, the duster drops in and becomes draggable
        ASSERT_EQ(room().tools_counter, 1);
        ASSERT_NE(get("duster").get<dg>(), nullptr);
    }

    // Moves a tool back and forth so that its contact part rubs over the dirt.
    void rub(rt::GameObject& tool, const rt::GameObject& contact, const rt::GameObject& dirt,
             int physics_steps) {
        const rt::Vec3 lift = tool.position() - contact.position();
        for (int i = 0; i < physics_steps; ++i) {
            const float dx = i % 2 == 0 ? 0.05f : -0.05f;
            tool.set_position(dirt.position() + lift + rt::Vec3{dx, 0, 0});
            engine.step(rt::Engine::kPhysicsStep);
        }
    }

    static float alpha(const rt::GameObject& o) { return o.get<rt::SpriteRenderer>()->color.a; }

    rt::SceneFiles files;
    rt::Engine engine;
};

TEST_F(BathroomRoom, StartsAtTheGarbageWithOnlyTheBathroomFlagUp) {
    ASSERT_TRUE(game::testing::running_room<Bathroom>());
    EXPECT_EQ(room().tools_counter, 0);
    EXPECT_TRUE(GameManager::Instance().rooms.bathroom_scene);
    EXPECT_FALSE(GameManager::Instance().rooms.commode_scene);
    EXPECT_FALSE(GameManager::Instance().rooms.pipe_scene);
}

// An item dragged out of the bin and in again can be counted twice; through the pointer it cannot
// touch the bin again (it has become the bin's child), so the bin is told here as it would be.
TEST_F(BathroomRoom, TheSixthCountEndsTheGarbageStepWhenOneItemCameTwice) {
    bin_touched_by("garbage1");
    bin_touched_by("garbage1");
    EXPECT_EQ(room().counter, 2);
    EXPECT_EQ(get("garbage1").parent(), &get("dustbin"));
    EXPECT_NE(get("garbage1").get<dg>(), nullptr);
    for (int n = 2; n <= 4; ++n) bin_touched_by("garbage" + std::to_string(n));
    EXPECT_EQ(room().counter, 5);
    bin_touched_by("garbage5");
    EXPECT_EQ(room().counter, 0);
    EXPECT_EQ(get("garbage5").get<dg>(), nullptr);
    EXPECT_EQ(get("garbage5").get<rt::BoxCollider>(), nullptr);
    EXPECT_NE(get("garbage6").get<dg>(), nullptr) << "never parked, still on the floor";
    EXPECT_EQ(get("garbage6").parent(), &get("bathroom"));

    seconds(2.2);  // a second's wait, a second's slide, then the duster is sent for
    EXPECT_EQ(room().tools_counter, 1);
}

TEST_F(BathroomRoom, DirtOfALaterStepIgnoresItsOwnToolUntilItsStep) {
    finish_garbage();
    rt::GameObject& cleaner = *engine.scene().find_any("cleaner1");
    rt::GameObject& col = get("cleaner1col");
    rt::GameObject& spot = get("dustfloor1");
    const float dirty = alpha(spot);
    rub(cleaner, col, spot, 20);
    EXPECT_FLOAT_EQ(alpha(spot), dirty) << "step 3's dirt, rubbed by its tool during step 1";

    room().tools_counter = 3;  // as if steps 1 and 2 were done
    room().adddrag(&cleaner);
    rub(cleaner, col, spot, 20);
    EXPECT_LT(alpha(spot), dirty - 0.05f);
}

TEST_F(BathroomRoom, TheToolStepsEndAtTwoThreeTwoAndTwoCleanedSpots) {
    finish_garbage();
    const char* tags[] = {"walldust", "waterfloor", "dustfloor", "dustfloor2"};
    const char* tools[] = {"duster", "wiper", "cleaner1", "cleaner2"};
    const char* contacts[] = {"duster", "wipercol", "cleaner1col", "cleaner2col"};
    const int counts[] = {2, 3, 2, 2};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(tags[k]);
        ASSERT_EQ(room().tools_counter, k + 1);
        rt::GameObject& tool = get(tools[k]);
        rt::GameObject& contact = get(contacts[k]);
        const auto spots = engine.scene().find_all_with_tag(tags[k]);
        ASSERT_EQ(static_cast<int>(spots.size()), counts[k]) << "the step ends on its last spot";
        for (int n = 0; n < counts[k]; ++n) {
            EXPECT_NE(tool.get<dg>(), nullptr) << "spot " << n + 1;
            rub(tool, contact, *spots[n], 2 * 102);
            EXPECT_EQ(spots[n]->get<rt::BoxCollider>(), nullptr) << "spot " << n + 1;
        }
        EXPECT_EQ(room().counter, 0);
        EXPECT_EQ(tool.get<dg>(), nullptr) << "the tool is taken out of the hand";
        seconds(2.2);  // the step's group leaves, the next tool drops in
    }
    EXPECT_EQ(room().tools_counter, 5);
}

}  // namespace
}  // namespace game
