#include "shell/ui.h"

#include "runtime/engine.h"
#include "shell/game_manager.h"
#include "shell/grownup_gate.h"
#include "shell/parents_corner.h"
#include "shell/scenes.h"
#include "shell/screen_hit.h"

namespace game {

int UI::level = 0;

RT_REGISTER(UI) {
    c.field("menu", &UI::menu);
    c.field("selection", &UI::selection);
    c.static_field("level", &UI::level);
    c.field("exitpoup", &UI::exitpoup);
    c.field("menuplay", &UI::menuplay);
    c.method("play", &UI::play);
    c.method("rateus", &UI::rateus);
    c.method("parents", &UI::parents);
    c.method("myselect", &UI::myselect);
    c.method("home", &UI::home);
    c.method("nobtn", &UI::nobtn);
    c.method("yesbtn", &UI::yesbtn);
}

void UI::set_active(const rt::ObjectHandle& o, bool on) {
    if (o) o->set_active(on);
}

void UI::show_exit_popup(bool on) {
    set_active(exitpoup, on);
    // The popup's big stay button sits where the menu's Play is: two green buttons one over the
    // other would leave a child guessing which one the popup means.
    set_active(menuplay, !on);
}

void UI::start() {
    const bool back_from_level = GameManager::Instance().endlevel;
    set_active(menu, !back_from_level);
    set_active(selection, back_from_level);
    level = 0;
}

void UI::update() {
    rt::Input& input = engine().input();
    const bool open = exitpoup && exitpoup->active_in_hierarchy();
    // The back key closes the grown-up gate or the parents' corner first; otherwise it opens the
    // popup over whichever panel shows, and a second press closes it.
    if (input.key_went_down(rt::kKeyEscape) && close_gate()) return;
    if (input.key_went_down(rt::kKeyEscape)) {
        show_exit_popup(!open);
        pressed_beside_ = false;
        return;
    }
    // A tap beside the popup means "stay" too. It closes on the release, so the press that
    // the popup's cover took cannot reach a button under it.
    if (!open) return;
    if (input.pointer_went_down()) pressed_beside_ = !over_popup(input.pointer_position());
    if (input.pointer_went_up() && pressed_beside_ && !over_popup(input.pointer_position()))
        show_exit_popup(false);
}

bool UI::close_gate() {
    rt::GameObject* panel = engine().scene().find("grownupgate");
    if (auto* gate = panel ? panel->get<GrownUpGate>() : nullptr) {
        gate->close();
        return true;
    }
    // The parents' corner closes on it too, back to the menu.
    rt::GameObject* corner = engine().scene().find("parents");
    auto* parents = corner ? corner->get<ParentsCorner>() : nullptr;
    if (!parents) return false;
    parents->close();
    return true;
}

bool UI::over_popup(rt::Vec2 screen) {
    return on_picture(engine(), *exitpoup, screen);
}

void UI::play() {
    set_active(menu, false);
    set_active(selection, true);
    show_exit_popup(false);
}

std::string UI::store_page(const std::string& store_web_url, const std::string& app_id) {
    return store_web_url + "?id=" + app_id;
}

void UI::rateus() {
    rt::Services& s = engine().services();
    GrownUpGate::open_link(engine(), store_page(s.app().store_web_url, s.app().identifier));
}

void UI::parents() {
    rt::Engine& e = engine();
    rt::ObjectHandle back = menu;
    GrownUpGate::ask(e, [&e, back] { ParentsCorner::open(e, back.get()); });
}

void UI::myselect(int num) {
    level = num;
    show_exit_popup(false);
    engine().load_scene(kPlayScene);
}

void UI::home() {
    set_active(menu, true);
    set_active(selection, false);
    show_exit_popup(false);
    GameManager::Instance().endlevel = false;
}

void UI::nobtn() {
    show_exit_popup(false);
}

void UI::yesbtn() {
    engine().services().quit();
}

}  // namespace game
