#pragma once
// The game's own scenes in a test engine: the real scene files and settings, a store, an advert
// service that records what it is asked, and taps through the real input path, one 1/60 s frame
// at a time.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/content/scene_files.h"
#include "runtime/engine.h"
#include "runtime/script/named_call.h"

namespace game::testing {

// Also notes whether a level had been finished when each advert was shown.
class WatchingAdService : public rt::RecordingAdService {
public:
    std::vector<bool> endlevel_at_show;
    void show() override;
};

class ShellGame {
public:
    static constexpr double kFrame = 1.0 / 60;

    // An empty store path keeps the store in memory.
    explicit ShellGame(const std::string& store_path = {});

    // As the app starts: scene `index` is built now, before any frame.
    void launch(int index);
    // One frame with the input fed since the last one.
    void frame();
    // Game seconds: not for a paused game.
    void run_for(double seconds);
    // Presses the object's centre, holds it one frame, lets go, then runs until its tap button
    // has finished with the press (or the object is gone).
    void tap(const std::string& name);
    void press_back_key();

    // The object of that name (active first), or null.
    rt::GameObject* find(const std::string& name);
    bool active(const std::string& name);
    rt::Vec2 screen_point(const rt::GameObject& o);

    // Position in the event log of the first event of this kind (and value), -1 when none.
    int first_event(const std::string& kind, const std::string& value = {});
    // The build indices loaded so far, in order.
    std::vector<std::string> scene_loads();

    rt::Engine engine;
    rt::SceneFiles files;
    WatchingAdService* ads = nullptr;
};

// The class-wide state of the shell as a new process has it.
void reset_shell_state();

// Each test starts, and leaves, the shell's class-wide state as a new process has it.
class ShellTest : public ::testing::Test {
protected:
    ShellTest() { reset_shell_state(); }
    ~ShellTest() override { reset_shell_state(); }
};

}  // namespace game::testing
