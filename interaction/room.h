#pragma once
// The base of every room manager: the script on a level root that the room's rules and rows
// serve. Rules and rows are registered for their room's class (interaction/rule_book.h); the
// mechanisms hand a rule the room that the object they act for belongs to, and ask only that
// room's rules, so two rooms may use the same names without meeting.
#include <string_view>

#include "runtime/script/script.h"
#include "shell/game_manager.h"

namespace game {

class Room : public rt::Script {
public:
    // The room that `object` belongs to: the Room on it or on its nearest ancestor (the level
    // root); null outside every room.
    static Room* of(const rt::GameObject& object);

    // The key its rules are registered under: the name of its class in the scene files.
    std::string_view key() const { return info().name; }

    // The game-wide flag that says this room runs, for the rooms that have one (scenario checks
    // and older content read them); the level host sets it as the room begins.
    virtual bool RoomFlags::*flag() const { return nullptr; }

    // The room as its own class. The books hand a rule only the room it was registered for.
    template <class R>
    R& as() {
        return static_cast<R&>(*this);
    }
};

// The room of `object` when it is a room of class R; null otherwise.
template <class R>
R* room_of(const rt::GameObject& object) {
    return dynamic_cast<R*>(Room::of(object));
}

}  // namespace game
