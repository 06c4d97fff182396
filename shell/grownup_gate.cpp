/*
 * Holds a link back until a button has been pressed for long enough. `GatedLink::open` hands its
 * link to `open_link`, which opens it directly when no gate applies and otherwise shows the panel
 * through `ask`. From then on `update` times the hold and, once it is complete, closes the panel
 * and opens the stored link. A negative `held_since_` means that no hold is running.
 */
#include "shell/grownup_gate.h"

#include <algorithm>

#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "shell/screen_hit.h"

namespace game {

namespace {
constexpr const char* kGateName = "grownupgate";
constexpr float kUnlitAlpha = 0.25f;
}  // namespace

RT_REGISTER(GrownUpGate) {
    c.field("hold", &GrownUpGate::hold);
    c.field("ring", &GrownUpGate::ring);
    c.field("holdSeconds", &GrownUpGate::holdSeconds);
    c.method("close", &GrownUpGate::close);
}

RT_REGISTER(GatedLink) {
    c.field("link", &GatedLink::link);
    c.method("open", &GatedLink::open);
}

void GatedLink::open() {
    GrownUpGate::open_link(engine(), link);
}

void GrownUpGate::open_link(rt::Engine& engine, const std::string& link) {
    rt::Services& s = engine.services();
    rt::GameObject* panel = s.app().grownup_gate ? engine.scene().find_any(kGateName) : nullptr;
    GrownUpGate* gate = panel ? panel->get<GrownUpGate>() : nullptr;
    if (!gate) {
        s.open_link(engine.events(), link);
        return;
    }
    gate->ask(link);
}

void GrownUpGate::ask(const std::string& link) {
    link_ = link;
    object().set_active(true);
    engine().events().record("call", "grownupgate");
}

// Leaves `link_` alone, because `ask` stores it before switching the panel on.
void GrownUpGate::on_enable() {
    held_since_ = -1;
    show_progress(0);
}

void GrownUpGate::close() {
    link_.clear();
    held_since_ = -1;
    object().set_active(false);
}

void GrownUpGate::update() {
    rt::Engine& e = engine();
    const rt::Input& input = e.input();
    // Real seconds: an advert card pauses the game clock, and the gate works over it too.
    const double now = e.clock().real_seconds();
    const bool on_button = hold && on_picture(e, *hold, input.pointer_position());
    // Only a press that lands on the button starts a hold; a finger that slides onto it while
    // already down does not.
    if (input.pointer_went_down() && on_button) held_since_ = now;
    if (held_since_ < 0) return;
    if (!input.pointer_held() || !on_button) {
        held_since_ = -1;
        show_progress(0);
        return;
    }
    // The floor of 0.01 keeps a `holdSeconds` of zero from dividing by zero.
    const float done = static_cast<float>((now - held_since_) / std::max(holdSeconds, 0.01f));
    show_progress(done);
    if (done < 1) return;
    // Copied first, since `close` clears `link_`.
    const std::string link = link_;
    close();
    if (!link.empty()) e.services().open_link(e.events(), link);
}

void GrownUpGate::show_progress(float done) {
    // Rounds down, so a dot lights once its whole share has passed: with 8 dots and a 2 second
    // hold, 0.5 seconds gives 0.25 and 2 lit dots.
    const int lit = static_cast<int>(done * static_cast<float>(ring.size()));
    for (int i = 0; i < static_cast<int>(ring.size()); ++i) {
        rt::GameObject* dot = ring[static_cast<std::size_t>(i)].get();
        auto* sprite = dot ? dot->get<rt::SpriteRenderer>() : nullptr;
        if (sprite) sprite->color.a = i < lit ? 1.0f : kUnlitAlpha;
    }
}

}  // namespace game
