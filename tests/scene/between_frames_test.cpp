// Work asked for between frames: never among a frame's callbacks, after the frame's removals and
// scene load, in the order asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine.h"
#include "runtime/script/script.h"

namespace rt {
namespace {

std::vector<std::string> happened;

// Asks for work from inside its update, once, and a scene load and a removal with it.
class Asker : public Script {
    RT_COMPONENT(Asker)
public:
    void update() override {
        if (asked_) return;
        asked_ = true;
        Engine& e = engine();
        destroy(find("doomed"));
        e.load_scene(1);
        for (const char* name : {"first", "second"}) {
            e.between_frames([name](Engine& en) {
                happened.push_back(std::string(name) + (en.in_frame() ? " inside" : " between") +
                                   " scene " + std::to_string(en.scene_index()));
            });
        }
        e.between_frames([](Engine& en) {
            // Between frames already: at once.
            en.between_frames([](Engine&) { happened.push_back("asked by work"); });
            happened.push_back("asker of work");
        });
        happened.push_back("update");
    }
    void on_stop() override { happened.push_back("asker gone"); }

private:
    bool asked_ = false;
};
RT_REGISTER(Asker) {}

TEST(BetweenFrames, RunsAfterTheFramesRemovalsAndSceneLoadInOrder) {
    happened.clear();
    Engine engine;
    engine.set_scene_builder([](Engine& e, int index) {
        if (index == 0) {
            e.scene().create("asker")->add<Asker>();
            e.scene().create("doomed");
        }
    });
    engine.load_scene_now(0);
    engine.step(1.0 / 60);
    const std::vector<std::string> want = {
        "update",        "asker gone",   "first between scene 1", "second between scene 1",
        "asked by work", "asker of work"};
    EXPECT_EQ(happened, want);

    happened.clear();
    engine.between_frames([](Engine&) { happened.push_back("now"); });
    EXPECT_EQ(happened, std::vector<std::string>{"now"});
}

}  // namespace
}  // namespace rt
