#pragma once
// The bathroom level: six garbage items into the bin, four tools over their dirt, the tub into
// its place, water from the tap, and four worms tapped away.
#include <vector>

#include "interaction/room.h"

namespace game {

class TapButton;

class Bathroom : public Room {
    RT_COMPONENT(Bathroom)
public:
    // items[0] leaves after the garbage step (its child 0 is the garbage hint); items[1..4] after
    // the tool steps.
    std::vector<rt::ObjectHandle> items;
    int counter = 0;
    std::vector<rt::ObjectHandle> tools;  // tools[1..4]; tools[0] is not used
    int tools_counter = 0;                // 0 garbage, 1..4 tool steps, 5 from the tub on
    std::vector<rt::ObjectHandle> respawns;
    rt::Handle<TapButton> tap;
    rt::ObjectHandle water;
    rt::ObjectHandle tubarrow;
    rt::ObjectHandle taparrow;

    void start() override;
    bool RoomFlags::*flag() const override { return &RoomFlags::bathroom_scene; }

    void check_garbage(rt::GameObject* obj);
    void dustermove();
    void adddrag(rt::GameObject* obj);
    void addtubdrag();
    void enablebtn();
    void startwater();
    void stopwater();
    void wormstrue();
    void worm(int num);

    // How many cleaned things end each step, by tools_counter.
    static int step_count(int tools_counter);
};

}  // namespace game
