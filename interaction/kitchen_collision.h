#pragma once
// The contact script of the kitchen family. It sits on receptacles (bins, buckets) and on tools,
// and every rule is chosen by the name of the object that carries it and the name or tag of what
// it touches (interaction/kitchen_contact_rules.h):
//  - enter rules act once, on the first touch: a receptacle takes in a dragged item, a tool that
//    reaches its target is taken out of the hand and parked there;
//  - stay rules act while a tool rubs dirt: the dirt fades one step per movement of the tool and,
//    once it has faded past the rule's threshold, the rule completes it.
#include "runtime/script/script.h"

namespace game {

struct KitchenStayRule;
class Room;

class KitchenCollision : public rt::Script {
    RT_COMPONENT(KitchenCollision)
public:
    rt::Vec3 Pos;            // reference position of the step gate
    rt::ObjectHandle myobj;  // the tool whose twist ends in backrot

    void on_contact_enter(rt::BoxCollider& other) override;
    void on_contact_stay(rt::BoxCollider& other) override;

    // The end of a tool's twist: `myobj` turns back to 0° in half a second, and the rooms'
    // twist-end reports are made at once, as the return starts.
    void backrot();

private:
    // Opens at most once per movement of this object: flag2 is 0 while a rule may act now.
    void run_gate();
    // One step of rubbing: a fade while the dirt is at or above the threshold, else completion.
    void rub(Room& room, rt::GameObject& dirt, const KitchenStayRule& rule);

    int flag1 = 0;
    int flag2 = 0;
    int flagb = 0;  // kept for the scene files; no rule uses it
};

}  // namespace game
