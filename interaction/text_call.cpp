/*
 * Hooks onto the TapButton of its own object once, at start; without one it does nothing.
 */
#include "interaction/text_call.h"

#include "interaction/tap_button.h"

namespace game {

RT_REGISTER(TextCall) {
    c.field("target", &TextCall::target);
    c.field("method", &TextCall::method);
    c.field("text", &TextCall::text);
}

void TextCall::start() {
    TapButton* button = object().get<TapButton>();
    if (!button) return;
    // The listener holds a handle because the button may outlive this script.
    rt::Handle<TextCall> self(this);
    button->ButtonPressedEvent.push_back([self](TapButton&) {
        if (TextCall* me = self.get()) rt::call_named(me->target.get(), me->method, me->text);
    });
}

}  // namespace game
