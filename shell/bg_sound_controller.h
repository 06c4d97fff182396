#pragma once
// Keeps the background music playing across scene loads: the first keeper survives every load,
// and a copy that a reloaded scene brings along removes itself at once.
#include "runtime/script/script.h"

namespace game {

class BgSoundController : public rt::Script {
    RT_COMPONENT(BgSoundController)
public:
    void awake() override;
    static BgSoundController* Instance() { return instance.get(); }

private:
    static rt::Handle<BgSoundController> instance;
};

}  // namespace game
