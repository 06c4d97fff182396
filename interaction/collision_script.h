#pragma once
// The contact script of the bathroom's and the toilet's bins and cleaning tools. On a first touch
// it runs the rooms' touch rules (bins park garbage, the shampoo sprays); while a tool rubs dirt
// it fades the dirt one step per movement until it counts as cleaned, by the rooms' rub rules
// (interaction/contact_rules.h).
#include "runtime/script/script.h"

namespace game {

struct RubRule;

class CollisionScript : public rt::Script {
    RT_COMPONENT(CollisionScript)
public:
    rt::Vec3 Pos;  // reference position of the step gate

    void on_contact_enter(rt::BoxCollider& other) override;
    void on_contact_stay(rt::BoxCollider& other) override;

    // How much one rub takes off a dirt spot's alpha.
    static constexpr float kFadeStep = 0.01f;

private:
    // Opens at most once per movement of this object: flag2 is 0 while a rule may act now.
    void run_gate();
    // One step of cleaning; true when the dirt was already faded out and now counts as cleaned.
    bool rub(rt::GameObject& dirt, const RubRule& rule);

    int flag1 = 0;
    int flag2 = 0;
};

}  // namespace game
