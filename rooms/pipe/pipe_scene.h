#pragma once
// The pipe repair: the wrench tightens six leaking pipes one by one, the old pipes are tapped
// away, and six new pieces are dragged from a panel into their places.
#include <vector>

#include "interaction/room.h"

namespace rt {
class ParticleSystem;
}

namespace game {

class PipeScene : public Room {
    RT_COMPONENT(PipeScene)
public:
    std::vector<rt::ObjectHandle> respawns;   // scratch: the objects tagged "pipes"
    rt::Handle<rt::ParticleSystem> waterpar;  // the spray of the pipe the wrench is working on

    void start() override;
    bool RoomFlags::*flag() const override { return &RoomFlags::pipe_scene; }

    void move_wrench();
    void wrenchdg();
    void wrench_animation();
    void stopanimation();
    void btnswork();
    void droppipe(int num);
    void checkcounter();
    void popup_move();
    void addpipesdrag();
    void check_fitting();
    void poupout();
    void endscene();

    static constexpr int kPipes = 6;
    static constexpr float kWrenchRestX = 4.58f, kWrenchRestY = -0.5f;
    static constexpr float kWrenchOutX = 10;
    static constexpr float kRockAngle = 30;
    static constexpr float kRockSeconds = 3;
    static constexpr float kPipeFallY = -10;
    static constexpr float kPanelInX = -3.4f, kPanelOutX = -12;

private:
    rt::ObjectHandle self() { return rt::ObjectHandle(&object()); }

    // Stage 1: pipes repaired; stage 2: pipes tapped; stage 3: pieces placed.
    int counter = 0;
};

}  // namespace game
