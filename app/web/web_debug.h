#pragma once
// A hook for the browser test: where an object is on the page, so a test taps what a child would.
namespace rt {
class Engine;
}

namespace app {

void set_debug_engine(rt::Engine* engine);

}  // namespace app

extern "C" {
// The page point (CSS pixels from the canvas's top left) of the object a scenario selector names
// ("accept", "tag:garbage#2"), as "x y"; empty when it names nothing on screen.
const char* tidy_screen_point(const char* selector);
// "FRAME GAME_SECONDS": the frames stepped and the game clock, to see that time stood still.
const char* tidy_clock();
}
