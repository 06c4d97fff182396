#pragma once
// The kitchen level: nine garbage items into the bin, eight things into the bucket, five dust
// spots wiped off the floor, and eight dishes put on their outlines in the cupboard.
#include <vector>

#include "interaction/room.h"
#include "runtime/tween/tween.h"

namespace game {

class Kitchen : public Room {
    RT_COMPONENT(Kitchen)
public:
    std::vector<rt::ObjectHandle> respawns;  // the floor dust, found when the cloth comes

    void start() override;

    // One success of the running stage; ends the stage when its count is reached.
    void check();
    void movebucket();
    void materialsdg();
    void dustermove();
    void clothdg();
    void bucketagainmove();
    void itemsdg();
    void endscene();

    int count() const { return counter; }
    int stage() const { return sceneario_counter; }

private:
    // A one-second move of the named object along x or y, calling `then` on the kitchen.
    void slide(const char* name, bool along_x, float to, float delay, rt::Ease ease,
               const char* then);
    void make_family_draggable(const char* base, int count);

    int counter = 0;
    int sceneario_counter = 0;
};

}  // namespace game
