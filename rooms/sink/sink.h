#pragma once
// The sink level: the spray bottle on the two dirty spots in the basin, the foam and the cloth
// over them, the screwdriver taking off the old tap and the old trap, two buttons that bring the
// new ones, and the wrench that tightens them.
#include <string>

#include "interaction/room.h"
#include "runtime/tween/tween.h"

namespace game {

class Sink : public Room {
    RT_COMPONENT(Sink)
public:
    static int mycounter;  // screws done with the wrench

    void start() override;

    // Stage 1: the bottle. Each sprayed spot; the first sends the bottle home, the second away.
    void checkbottle();
    void adddg();
    // Stage 2: the foam.
    void foamdg();
    void checkfoam();
    // Stage 3: the cloth.
    void clothdg();
    void checkcloth();
    // Stage 4: the screwdriver.
    void screwdg();
    void checkscrew();
    void addscrewdg();
    // Stage 5: the buttons; `num` is the button's own number.
    void sinkbuttonstrue();
    void myfun(int num);
    // Stage 6: the wrench.
    void ranchani();
    void stopani();
    void adddragain();
    void endscene();
    // Not reached by the game's code: a move of any object off the right edge, for the scene.
    void itemsOut(rt::GameObject* outobj);

    int count() const { return counter; }

private:
    // A one-second move of `o` to x or (x, y); the completion, when named, comes to the sink.
    void move(rt::GameObject* o, rt::TweenRequest r, const char* then);
    void shrink(rt::GameObject* o, float to);
    // Back home in its slot over one second, shrinking as it goes; `then` makes it draggable.
    void send_home(const char* name, rt::Vec2 home, float scale, const char* then);
    void send_out(const char* name, const char* then);
    void make_rubbing_tool(const char* name);

    int counter = 0;
};

}  // namespace game
