#pragma once
// The stove level: four pans tapped off the burners, then three tools one after the other, each
// scrubbing its stain for three seconds before it flies away. One counter serves both stages.
#include "interaction/room.h"

namespace game {

class Stove : public Room {
    RT_COMPONENT(Stove)
public:
    rt::ObjectHandle temp;  // the tool that is scrubbing, for stopani

    void start() override;

    void stovefun(int num);
    void tooldg();
    void ani(rt::GameObject* other);
    void stopani();

    static constexpr int kItems = 4;
    static constexpr int kTools = 3;
    static constexpr float kScrubSeconds = 3;

private:
    void carry_off(rt::GameObject& pan);

    int counter = 0;
};

}  // namespace game
