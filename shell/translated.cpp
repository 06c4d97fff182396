#include "shell/translated.h"

#include "runtime/engine.h"
#include "runtime/media/text.h"
#include "shell/translation.h"

namespace game {

RT_REGISTER(Translated) {
    c.field("message", &Translated::message);
}

void Translated::awake() {
    show();
}

// The message is read from the Text the first time it is needed: on waking, or when the
// language changes while its object has never been shown.
const std::string& Translated::english() {
    auto* text = object().get<rt::Text>();
    if (message.empty() && text) message = text->text;
    return message;
}

void Translated::show() {
    const std::string& m = english();
    if (auto* text = object().get<rt::Text>()) text->text = tr(m);
}

void Translated::show_all(rt::Engine& engine) {
    for (Translated* t : engine.scene().all<Translated>()) t->show();
}

}  // namespace game
