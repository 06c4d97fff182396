#pragma once
// Contact rules of the bathroom and the toilet: bins park garbage, the shampoo sprays foam, and
// cleaning tools fade dirt one step per movement until it counts as cleaned.
#include "runtime/script/script.h"

namespace game {

class CollisionScript : public rt::Script {
    RT_COMPONENT(CollisionScript)
public:
    rt::Vec3 Pos;  // reference position of the step gate

    void on_contact_enter(rt::BoxCollider& other) override;
    void on_contact_stay(rt::BoxCollider& other) override;

    // How much one rub takes off a dirt spot's alpha.
    static constexpr float kFadeStep = 0.01f;

private:
    void park_in_bathroom_bin(rt::GameObject& item);
    void park_in_toilet_bin(rt::GameObject& item);
    void spray(rt::GameObject& dirt);
    // Opens at most once per movement of this object; true when a rule may act now.
    void run_gate();
    bool rub(rt::GameObject& dirt, int shrink_child, bool fade_foam);
    void toilet_stay_rules(rt::GameObject& dirt);

    int flag1 = 0;
    int flag2 = 0;
};

}  // namespace game
