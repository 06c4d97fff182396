// The house advert's card is read from its file between frames, even when a script asks for it
// in the middle of one.
#include <gtest/gtest.h>

#include "runtime/engine.h"
#include "runtime/script/script.h"
#include "shell/house_ad_service.h"

namespace game::testing {
namespace {

class ShowsAdvert : public rt::Script {
    RT_COMPONENT(ShowsAdvert)
public:
    bool card_seen_in_frame = false;
    void update() override {
        engine().services().ads().show();
        engine().services().ads().show();  // a second ask while the first is pending: one card
        card_seen_in_frame = card_seen_in_frame || find("adcard");
    }
};
RT_REGISTER(ShowsAdvert) {}

TEST(HouseAdvert, TheCardIsBuiltOnceTheFrameIsOver) {
    rt::Engine engine;
    std::vector<bool> built_in_frame;
    auto service = std::make_unique<HouseAdService>(engine, [&](rt::Engine& e) {
        built_in_frame.push_back(e.in_frame());
        return e.scene().create("adcard");
    });
    HouseAdService* house = service.get();
    engine.services().set_ads(std::move(service));
    house->initialize("id", false);
    house->set_show_delay(0);  // the wait for the celebration has its own test
    house->set_pacing(CardPacing({.skip_first_room = false, .min_gap_seconds = 0}));
    auto* asker = engine.scene().create("asker")->add<ShowsAdvert>();

    engine.step(1.0 / 60);
    EXPECT_FALSE(asker->card_seen_in_frame) << "built among the frame's callbacks";
    EXPECT_EQ(built_in_frame, std::vector<bool>{false});
    EXPECT_TRUE(house->showing());
    EXPECT_EQ(engine.clock().time_scale(), 0);
    EXPECT_EQ(engine.events().count("advert", "card-open"), 1);

    engine.step(1.0 / 60);  // asked again while the card shows: nothing more
    EXPECT_EQ(built_in_frame.size(), 1u);
}

// Asked half a second into the celebration, the card waits until the celebration has played,
// and a scene that goes meanwhile takes the request with it.
TEST(HouseAdvert, TheCardWaitsForTheCelebrationAndGoesWithItsScene) {
    rt::Engine engine;
    auto service = std::make_unique<HouseAdService>(
        engine, [](rt::Engine& e) { return e.scene().create("adcard"); });
    HouseAdService* house = service.get();
    engine.services().set_ads(std::move(service));
    house->initialize("id", false);
    house->set_pacing(CardPacing({.skip_first_room = false, .min_gap_seconds = 0}));
    engine.scene().create("room");

    house->show();
    const int wait_frames = static_cast<int>(HouseAdService::kCelebrationWait * 60);
    for (int n = 0; n < wait_frames - 2; ++n) engine.step(1.0 / 60);
    EXPECT_FALSE(house->showing()) << "the celebration is still playing";
    EXPECT_FALSE(house->ready()) << "one request at a time";
    for (int n = 0; n < 4; ++n) engine.step(1.0 / 60);
    EXPECT_TRUE(house->showing());
    house->close();

    house->show();
    engine.step(1.0 / 60);
    engine.scene().clear_for_load();  // Next or Home before the card came
    for (int n = 0; n < wait_frames + 4; ++n) engine.step(1.0 / 60);
    EXPECT_FALSE(house->showing());
    EXPECT_TRUE(house->ready()) << "the next level's request is served";
}

}  // namespace
}  // namespace game::testing
