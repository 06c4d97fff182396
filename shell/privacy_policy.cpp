#include "shell/privacy_policy.h"

#include "runtime/engine.h"
#include "shell/play_time.h"
#include "shell/scenes.h"

namespace game {

RT_REGISTER(PrivacyPolicy) {
    c.method("PrivacyPolicySite", &PrivacyPolicy::PrivacyPolicySite);
    c.method("Accept", &PrivacyPolicy::Accept);
}

void PrivacyPolicy::awake() {
    // Accepted once, in any earlier run: straight on to the menu, the screen is never seen; or
    // back to the break, when a launch comes while it lasts.
    rt::Engine& e = engine();
    if (e.services().store().get("accept", 0) == 1)
        e.load_scene(in_break(e) ? kBreakScene : kMenuScene);
}

void PrivacyPolicy::PrivacyPolicySite(std::string privacylink) {
    engine().services().open_link(engine().events(), privacylink);
}

void PrivacyPolicy::Accept() {
    rt::Engine& e = engine();
    e.events().record("advert", "metadata", "gdpr consent true");
    e.services().ads().set_metadata("gdpr", "consent", "true");
    e.services().store_int(e.events(), "accept", 1);
    e.load_scene(kMenuScene);
}

}  // namespace game
