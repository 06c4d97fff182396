#pragma once
// The consent gate of the first scene: shown until the player accepts once.
#include <string>

#include "runtime/script/script.h"

namespace game {

class PrivacyPolicy : public rt::Script {
    RT_COMPONENT(PrivacyPolicy)
public:
    void awake() override;
    // Bound to the privacy control of the consent screen, which supplies the link.
    void PrivacyPolicySite(std::string privacylink);
    // Bound to the accept control.
    void Accept();
};

}  // namespace game
