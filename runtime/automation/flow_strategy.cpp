#include "runtime/automation/flow_strategy.h"

#include <algorithm>
#include <cmath>

#include "runtime/automation/aim.h"
#include "runtime/engine.h"

namespace rt::automation {

namespace {
// How long a button must stand still before it is tapped, and how long before it may be
// tapped again when the first tap changed nothing.
constexpr double kStillSeconds = 0.15;
constexpr double kRetapSeconds = 1.5;
// How long the menu must show nothing more to play before the whole game counts as done.
constexpr double kQuietSeconds = 1.0;
}  // namespace

FlowStrategy::FlowStrategy(FlowNames names, int level)
    : names_(std::move(names)), only_level_(level), current_(level) {
    for (const std::string* n :
         {&names_.accept, &names_.play, &names_.advert_close, &names_.next, &names_.stay})
        if (!n->empty()) seen_[*n];
}

// The content decides how many levels there are: every object named the prefix and a number
// from 1 is a level button, whether or not it shows yet.
void FlowStrategy::find_level_buttons(Engine& engine) {
    const std::string& prefix = names_.level_prefix;
    if (prefix.empty()) return;
    for (const auto& o : engine.scene().objects()) {
        const std::string& name = o->name();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.size() > 6 || digits[0] == '0' ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const int k = std::stoi(digits);
        if (levels_.insert(k).second) seen_[level_button(k)];
    }
}

bool FlowStrategy::is_done(int level) const {
    return std::find(done_.begin(), done_.end(), level) != done_.end();
}

void FlowStrategy::enter_scene(Engine& engine, int scene) {
    if (scene_ == names_.play_scene && tapped_next_) {
        if (current_ > 0 && !is_done(current_)) done_.push_back(current_);
        if (only_level_ > 0) {
            finished_ = true;
            summary_ = "level " + std::to_string(only_level_) + " finished";
        }
        current_ = 0;
    }
    if (scene == names_.play_scene && only_level_ == 0) {
        const int reported = names_.level_played ? names_.level_played(engine) : 0;
        current_ = reported > 0 ? reported : chosen_;
    }
    chosen_ = 0;
    chosen_at_ = -1e9;
    tapped_next_ = false;
    scene_ = scene;
    find_level_buttons(engine);
    menu_quiet_since_ = -1;
}

void FlowStrategy::observe(Engine& engine) {
    const double now = engine.clock().real_seconds();
    if (engine.scene_index() != scene_) enter_scene(engine, engine.scene_index());
    for (auto& [name, seen] : seen_) {
        GameObject* o = engine.scene().find(name);
        std::optional<Vec2> at = o ? to_screen(engine, aim_point(*o)) : std::nullopt;
        if (at && !on_screen(engine, *at)) at.reset();
        // A button that is hidden, off screen or just back counts as moved, so its wait starts
        // afresh. The half-pixel tolerance is against the previous frame: shown at 2.00 s and
        // steady since, it may be tapped from 2.15 s.
        const bool moved =
            !at || !seen.at || std::hypot(at->x - seen.at->x, at->y - seen.at->y) > 0.5f;
        if (moved) seen.still_since = now;
        seen.at = at;
    }
    if (!finished_ && only_level_ == 0) check_finished(engine, now);
}

bool FlowStrategy::ready(const std::string& name, double now) const {
    auto it = seen_.find(name);
    const double still =
        name == names_.next && names_.next_patience > 0 ? names_.next_patience : kStillSeconds;
    return it != seen_.end() && it->second.at && now - it->second.still_since >= still &&
           now - it->second.tapped_at >= kRetapSeconds;
}

bool FlowStrategy::tap_if_ready(AutoplayContext& ctx, const std::string& name) {
    const double now = ctx.engine.clock().real_seconds();
    if (!ready(name, now)) return false;
    GameObject* o = ctx.engine.scene().find(name);
    if (!o) return false;
    seen_[name].tapped_at = now;
    ctx.actions.push(tap(Aim::at(o)));
    return true;
}

// A level button's tap is over for the player before the game has handled its release, and
// the scene load it asks for comes at the end of a later frame: until then the other buttons
// still show and must not be chosen too.
bool FlowStrategy::choosing_level(double now) const {
    // Same length as the retap wait in ready: a level tapped at 10.0 s that opened nothing blocks
    // the menu until 11.5 s, when that same button may be tapped again.
    return chosen_ > 0 && now - chosen_at_ < kRetapSeconds;
}

void FlowStrategy::choose_level(AutoplayContext& ctx) {
    const double now = ctx.engine.clock().real_seconds();
    if (choosing_level(now)) return;
    bool any_level_shown = false;
    for (int k : levels_) {
        if (!seen_[level_button(k)].at) continue;
        any_level_shown = true;
        // One level asked for, but taken out to the menu: that level again, no other.
        const bool wanted = only_level_ > 0 ? k == only_level_ : !is_done(k);
        if (wanted && tap_if_ready(ctx, level_button(k))) {
            chosen_ = k;
            chosen_at_ = now;
            return;
        }
    }
    if (!any_level_shown && tap_if_ready(ctx, names_.play)) tapped_play_ = true;
}

void FlowStrategy::think(AutoplayContext& ctx) {
    if (finished_) return;
    if (tap_if_ready(ctx, names_.advert_close)) return;
    if (tap_if_ready(ctx, names_.next)) {
        tapped_next_ = true;
        return;
    }
    if (tap_if_ready(ctx, names_.accept)) return;
    // Someone before us (a monkey, a person) may have left the quit question open.
    if (tap_if_ready(ctx, names_.stay)) return;
    if (ctx.engine.scene_index() == names_.play_scene) return;
    choose_level(ctx);
}

void FlowStrategy::check_finished(Engine& engine, double now) {
    const auto shown = [&](const std::string& name) {
        auto it = seen_.find(name);
        return it != seen_.end() && it->second.at;
    };
    if (engine.scene_index() == names_.play_scene || shown(names_.next) ||
        shown(names_.advert_close) || choosing_level(now)) {
        menu_quiet_since_ = -1;
        return;
    }
    int levels_shown = 0, undone = 0, existing = 0;
    for (int k : levels_) {
        if (engine.scene().find_any(level_button(k))) ++existing;
        if (!shown(level_button(k))) continue;
        ++levels_shown;
        if (!is_done(k)) ++undone;
    }
    const bool all_done = levels_shown > 0 && undone == 0 && !done_.empty();
    const bool no_levels = tapped_play_ && existing == 0;
    if (!all_done && !no_levels) {
        menu_quiet_since_ = -1;
        return;
    }
    if (menu_quiet_since_ < 0) menu_quiet_since_ = now;
    if (now - menu_quiet_since_ < kQuietSeconds) return;
    finished_ = true;
    summary_ = no_levels
                   ? "consent and menu done; the menu has no level buttons"
                   : "all " + std::to_string(done_.size()) + " levels finished: " + finished_list();
}

std::string FlowStrategy::finished_list() const {
    std::string list;
    for (int k : done_) list += (list.empty() ? "" : ", ") + std::to_string(k);
    return list;
}

std::string FlowStrategy::waiting_for() const {
    if (scene_ == names_.play_scene) {
        std::string names;
        for (const std::string& n : autoplay_strategy_names())
            names += (names.empty() ? "" : ", ") + n;
        return "a level script with an autoplay strategy (registered: " +
               (names.empty() ? std::string("none") : names) + "), or \"" + names_.next +
               "\" to show";
    }
    return "\"" + names_.accept + "\", \"" + names_.play + "\" or a level button still to play " +
           "to show";
}

std::string FlowStrategy::progress(Engine&) const {
    // Two levels finished with Play and Next tapped gives "2pn". The p stays once set; the n goes
    // at the next scene change.
    return std::to_string(done_.size()) + (tapped_play_ ? "p" : "") + (tapped_next_ ? "n" : "");
}

}  // namespace rt::automation
