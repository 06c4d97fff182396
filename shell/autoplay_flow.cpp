#include "shell/autoplay_flow.h"

#include "shell/scenes.h"
#include "shell/ui.h"

namespace game {

rt::automation::FlowNames autoplay_flow_names() {
    return {.accept = "accept",
            .play = "play",
            .level_prefix = "level",
            .advert_close = "adclose",
            .next = "next",
            .stay = "nobtn",
            .room_stay = "roomstay",
            // The advert card, when it comes, comes 3 s into the celebration, 2 s after the Next
            // arrow landed: the player waits for it, as a child watching the celebration would,
            // so the card's road is played.
            .next_patience = 3.0,
            .play_scene = kPlayScene,
            // The menu's choice survives the scene load; the level host opens that level.
            .level_played = [](rt::Engine&) { return UI::level; }};
}

}  // namespace game
