#pragma once
// The game's names for the road around its levels: the buttons the built-in player taps and the
// scene that holds a level. The engine knows none of them; the game hands them in through
// AutoplayOptions. An empty name is a button the game does not have.
#include <functional>
#include <string>

namespace rt {
class Engine;
}

namespace rt::automation {

struct FlowNames {
    std::string accept;        // the consent screen's button that lets the game go on
    std::string play;          // the menu's button that shows the level selection
    std::string level_prefix;  // level buttons are this prefix and a number ("level3")
    std::string advert_close;  // closes the advert card after a level
    std::string next;          // after a level, leaves the play scene
    std::string stay;          // answers the quit question with "stay in the game"
    // How long Next must have stood still before it is tapped, as a child watches the
    // celebration (and the advert card that may follow it) first; 0 for the usual moment.
    double next_patience = 0;
    int play_scene = -1;  // build index of the scene that holds a level
    // The level the game opened, read once its play scene has loaded (0: unknown). Without it
    // the level whose button was tapped last counts.
    std::function<int(Engine&)> level_played;
};

}  // namespace rt::automation
