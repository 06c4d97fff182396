// What pressing and releasing a dragged object shows and hides, room by room. Every room whose
// flag is set has its rows applied, the bathroom first; a room that is not running does nothing.
#include <string>

#include "interaction/dg.h"
#include "rooms/bathroom.h"
#include "rooms/commmode.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "shell/game_manager.h"

namespace game {

namespace {

void show_child(rt::GameObject* o, int index, bool on) {
    if (!o) return;
    if (rt::GameObject* c = o->child(index)) c->set_active(on);
}

// Finds every active object with the tag, keeps the list in the room's scratch field, and shows
// or hides child `index` of each.
void show_hints(rt::Scene& scene, std::vector<rt::ObjectHandle>& respawns, const std::string& tag,
                int index, bool on) {
    respawns.clear();
    for (rt::GameObject* o : scene.find_all_with_tag(tag)) {
        respawns.emplace_back(o);
        show_child(o, index, on);
    }
}

void bathroom_rows(rt::GameObject& held, bool press) {
    Bathroom* room = Bathroom::instance.get();
    if (!room) return;
    rt::Engine& e = held.engine();
    if (held.tag() == "garbage") {
        if (press)
            e.tweens().stop(held);
        else
            e.tweens().resume(held);
        if (!room->items.empty()) show_child(room->items[0].get(), 0, press);
    }
    static const char* const kStepDirt[] = {"", "walldust", "waterfloor", "dustfloor",
                                            "dustfloor2"};
    if (room->tools_counter >= 1 && room->tools_counter <= 4)
        show_hints(e.scene(), room->respawns, kStepDirt[room->tools_counter], 0, press);
    if (held.name() == "tub") {
        if (rt::GameObject* arrow = room->tubarrow.get()) arrow->set_active(!press);
        if (rt::GameObject* hint = e.scene().find("tubhint"))
            if (auto* s = hint->get<rt::SpriteRenderer>()) s->color = {1, 1, 1, press ? 0.5f : 0};
    }
}

void toilet_rows(rt::GameObject& held, bool press) {
    Commmode* room = Commmode::instance.get();
    if (!room) return;
    rt::Engine& e = held.engine();
    if (held.tag() == "garbage") {
        // Stopped on release too: nothing resumes a garbage item's tweens here.
        e.tweens().stop(held);
        if (room->items.size() > 1) show_child(room->items[1].get(), 0, press);
    }
    struct StepHints {
        const char* tag;
        int child;
    };
    // The spots keep their foam in child 0, so their hint is child 1.
    static const StepHints kStepHints[] = {
        {"", 0}, {"dirtbubbles", 1}, {"floorwater", 0}, {"crack", 0}};
    if (room->tools_counter >= 1 && room->tools_counter <= 3) {
        const StepHints& h = kStepHints[room->tools_counter];
        show_hints(e.scene(), room->respawns, h.tag, h.child, press);
    }
}

}  // namespace

void apply_room_rows(rt::GameObject& held, bool press) {
    const GameManager& flags = GameManager::Instance();
    if (flags.bathroom_scene) bathroom_rows(held, press);
    if (flags.commode_scene) toilet_rows(held, press);
}

}  // namespace game
