/*
 * Runs the settings panel by looking up its objects by name. A button's method changes a setting
 * through the function that owns it, and show_choices then redraws the choices from the settings
 * as they now stand, so the panel keeps no copy that could drift. Forgetting the stars swaps
 * between two objects, "forget" and "forgetconfirm". open and close pair up through back_, the
 * screen hidden meanwhile.
 */
#include "shell/parents_corner.h"

#include <iterator>

#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/media/text.h"
#include "shell/family_settings.h"
#include "shell/finished_rooms.h"
#include "shell/language_choice.h"
#include "shell/languages.h"
#include "shell/messages.h"
#include "shell/translation.h"

namespace game {

namespace {
constexpr const char* kPanelName = "parents";
}

RT_REGISTER(ParentsCorner) {
    c.field("privacyLink", &ParentsCorner::privacyLink);
    c.method("music", &ParentsCorner::music);
    c.method("sounds", &ParentsCorner::sounds);
    c.method("limit", &ParentsCorner::limit);
    c.method("language", &ParentsCorner::language);
    c.method("forget", &ParentsCorner::forget);
    c.method("forgetyes", &ParentsCorner::forgetyes);
    c.method("forgetno", &ParentsCorner::forgetno);
    c.method("privacy", &ParentsCorner::privacy);
    c.method("close", &ParentsCorner::close);
}

bool ParentsCorner::open(rt::Engine& engine, rt::GameObject* back) {
    rt::GameObject* panel = engine.scene().find_any(kPanelName);
    ParentsCorner* corner = panel ? panel->get<ParentsCorner>() : nullptr;
    // Returns before anything is hidden, so without a panel the player keeps the screen they had.
    if (!corner) return false;
    corner->back_ = rt::ObjectHandle(back);
    if (back) back->set_active(false);
    panel->set_active(true);
    engine.events().record("call", "parents");
    return true;
}

// Puts the forget question back to its first step, so one left unanswered at the last close isn't
// still open, and picks up settings changed since then.
void ParentsCorner::on_enable() {
    forgetno();
    show_choices();
}

// 1 is on; any other number is off.
void ParentsCorner::music(int choice) {
    set_music_on(engine(), choice == 1);
    show_choices();
}

void ParentsCorner::sounds(int choice) {
    set_sounds_on(engine(), choice == 1);
    show_choices();
}

void ParentsCorner::limit(int choice) {
    const int count = static_cast<int>(std::size(kPlayLimitChoices));
    // A place outside the row changes nothing; the check also guards the index below.
    if (choice < 1 || choice > count) return;
    set_play_limit_minutes(engine(), kPlayLimitChoices[choice - 1]);
    show_choices();
}

void ParentsCorner::language() {
    // Steps through the languages and "as the device" in a ring: with eight languages there are
    // nine places, and 8 leads to (8 + 1) % 9 = 0.
    const int next =
        (chosen_language_place(engine()) + 1) % (static_cast<int>(languages().size()) + 1);
    // Must come before show_choices, whose tr calls would otherwise still use the old catalogue.
    choose_language_place(engine(), next);
    show_choices();
}

void ParentsCorner::forget() {
    set_shown("forget", false);
    set_shown("forgetconfirm", true);
}

void ParentsCorner::forgetyes() {
    forget_stars(engine().services(), engine().events());
    // The selection under the panel shows no star either, without waiting for a new layout.
    for (const auto& o : engine().scene().objects())
        if (o->tag() == "roomstar") o->set_active(false);
    forgetno();
}

void ParentsCorner::forgetno() {
    set_shown("forgetconfirm", false);
    set_shown("forget", true);
}

void ParentsCorner::privacy() {
    engine().services().open_link(engine().events(), privacyLink);
}

void ParentsCorner::close() {
    object().set_active(false);
    // `back` may have been null in open, in which case there is nothing to show again.
    if (back_) back_->set_active(true);
}

void ParentsCorner::show_choices() {
    rt::Engine& e = engine();
    show_chosen("musicon", music_on(e));
    show_chosen("musicoff", !music_on(e));
    show_chosen("soundson", sounds_on(e));
    show_chosen("soundsoff", !sounds_on(e));
    // The button's name carries its minutes, so a new limit needs a scene object named to match,
    // such as "limit20" for 20.
    for (int minutes : kPlayLimitChoices)
        show_chosen("limit" + std::to_string(minutes), play_limit_minutes(e) == minutes);
    // A choice of 0 has no minutes to fill in, so its label is left alone.
    for (int minutes : kPlayLimitChoices)
        if (minutes > 0)
            show_text("limitlabel" + std::to_string(minutes),
                      fill(tr(msg::kMinutes), "minutes", std::to_string(minutes)));
    const int place = chosen_language_place(e);
    // A language's own name comes straight from the list, untranslated; only "As the device" goes
    // through tr.
    show_text("languagename", place == 0 ? tr(msg::kAsTheDevice)
                                         : languages()[static_cast<std::size_t>(place - 1)].name);
}

// A missing object or sprite is passed over, so a panel without some of the buttons still works.
void ParentsCorner::show_chosen(const std::string& button, bool chosen) {
    rt::GameObject* o = engine().scene().find_any(button);
    auto* sprite = o ? o->get<rt::SpriteRenderer>() : nullptr;
    if (!sprite) return;
    sprite->color = chosen ? rt::Color{kChosenTint[0], kChosenTint[1], kChosenTint[2], 1}
                           : rt::Color{1, 1, 1, 1};
}

void ParentsCorner::show_text(const std::string& object, const std::string& text) {
    rt::GameObject* o = engine().scene().find_any(object);
    if (auto* t = o ? o->get<rt::Text>() : nullptr) t->text = text;
}

void ParentsCorner::set_shown(const std::string& object, bool on) {
    if (rt::GameObject* o = engine().scene().find_any(object)) o->set_active(on);
}

}  // namespace game
