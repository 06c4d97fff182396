#include "shell/all_clean.h"

#include <algorithm>
#include <string>

#include "runtime/engine.h"
#include "runtime/media/audio_source.h"
#include "runtime/media/particle_system.h"
#include "runtime/media/sprite_renderer.h"
#include "shell/scenes.h"

namespace game {

namespace {

// The rooms' pictures on the house's walls: rows of five, 4:3 as on the menu, from the upper
// floor down to above the door.
constexpr int kPerRow = 5;
constexpr float kTileWidth = 1.9f, kTileHeight = 1.425f, kGap = 0.15f;
constexpr float kTopRowY = 0.35f;

bool all_in(const std::set<int>& rooms, int levels) {
    for (int n = 1; n <= levels; ++n)
        if (!rooms.count(n)) return false;
    return levels > 0;
}

}  // namespace

RT_REGISTER(AllClean) {
    c.field("picture", &AllClean::picture);
    c.method("done", &AllClean::done);
}

bool AllClean::completes(const std::set<int>& before, const std::set<int>& after, int levels) {
    return !all_in(before, levels) && all_in(after, levels);
}

void AllClean::show(int levels) {
    rt::GameObject* shown = picture.get();
    if (!shown || showing()) return;
    engine().events().record("call", "allclean");  // a direct call, logged like a named one
    shown->set_active(true);
    if (rt::GameObject* house = shown->child(0)) lay_out_rooms(*house, levels);
    if (rt::GameObject* sound = find("allcleansound"))
        if (auto* audio = sound->get<rt::AudioSource>()) audio->play();
    if (rt::GameObject* burst = find("allcleanburst"))
        if (auto* particles = burst->get<rt::ParticleSystem>()) particles->play();
    invoke("done", kShowSeconds);
}

bool AllClean::showing() const {
    const rt::GameObject* shown = picture.get();
    return shown && shown->active_self();
}

void AllClean::done() {
    // The same road as Next: through the consent scene to the menu, which opens on the
    // selection (the level host has set the flag for it).
    engine().load_scene(kConsentScene);
}

void AllClean::lay_out_rooms(rt::GameObject& house, int levels) {
    const auto* frame = house.get<rt::SpriteRenderer>();
    const int order = frame ? frame->order + 1 : 0;
    for (int n = 1; n <= levels; ++n) {
        const int row = (n - 1) / kPerRow, column = (n - 1) % kPerRow;
        const int in_row = std::min(kPerRow, levels - row * kPerRow);
        const float row_width = in_row * kTileWidth + (in_row - 1) * kGap;
        rt::GameObject* tile = engine().scene().create("allcleanroom" + std::to_string(n), &house);
        tile->set_local_position({-row_width / 2 + kTileWidth / 2 + column * (kTileWidth + kGap),
                                  kTopRowY - row * (kTileHeight + kGap), -0.1f});
        auto* s = tile->add<rt::SpriteRenderer>();
        s->sprite = "sprites/shell/level" + std::to_string(n) + ".svg";
        s->size = {kTileWidth, kTileHeight};
        s->order = order;
    }
}

}  // namespace game
