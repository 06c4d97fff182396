#include "shell/bg_sound_controller.h"

#include "runtime/scene/scene.h"

namespace game {

rt::Handle<BgSoundController> BgSoundController::instance;

RT_REGISTER(BgSoundController) {
    c.static_field("instance", &BgSoundController::instance);
}

void BgSoundController::awake() {
    BgSoundController* live = instance.get();
    if (live && live != this && !live->object().destroy_pending()) {
        destroy(&object());  // its audio source goes with it before it ever plays a note
        return;
    }
    instance = rt::Handle<BgSoundController>(this);
    object().keep_across_loads();
}

}  // namespace game
