#include "runtime/scene/component.h"

#include "runtime/scene/game_object.h"
#include "runtime/scene/scene.h"
#include "runtime/script/registry.h"

namespace rt {

Engine& Component::engine() const {
    return owner_->engine();
}

const std::string& Component::type_name() const {
    return info().name;
}

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!owner_) return;  // not on an object yet: nothing to tell
    owner_->scene().on_enabled_changed(*this);
    on_enabled_changed();
}

}  // namespace rt
