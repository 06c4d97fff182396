#pragma once
// The finale of the play scene ("allclean"): once the last room without a star is finished and
// the child taps Next, the whole house is shown clean, every room's picture laid over its walls,
// with a fanfare and a burst of its own; a few seconds later the selection comes, as after any
// room. Shown once, when the tenth star arrives, not again on a replay.
#include <set>

#include "runtime/script/script.h"

namespace game {

class AllClean : public rt::Script {
    RT_COMPONENT(AllClean)
public:
    rt::ObjectHandle picture;  // covers the window and takes every press while it shows

    static constexpr float kShowSeconds = 5;

    // Whether the finished rooms, before and after the room just finished, make the house clean
    // for the first time: levels 1..levels all finished now and not before.
    static bool completes(const std::set<int>& before, const std::set<int>& after, int levels);

    // Shows the house and its celebration; the selection follows by itself.
    void show(int levels);
    bool showing() const;
    void done();

private:
    void lay_out_rooms(rt::GameObject& house, int levels);
};

}  // namespace game
