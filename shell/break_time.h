#pragma once
// The break scene, "breaktime": a sleepy house and a lullaby, no room buttons. It lasts until
// the break is over (as long as the limit) or a grown-up passes the gate from its small grey
// button and then closes the parents' corner; either way the menu comes back.
#include "runtime/script/script.h"

namespace game {

class BreakTime : public rt::Script {
    RT_COMPONENT(BreakTime)
public:
    rt::ObjectHandle house;  // what shows while the break lasts; hidden under the parents' panel

    void awake() override;
    void update() override;
    // The small grey button's tap.
    void parents();

private:
    void back_to_play();
    bool grown_up_came_ = false;
};

}  // namespace game
