#include "runtime/automation/flow_strategy.h"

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

FlowStrategy::FlowStrategy(int level, int level_count)
    : only_level_(level), level_count_(level_count), current_(level) {
    for (const char* n : {"accept", "play", "adclose", "next", "nobtn"}) seen_[n];
    for (int k = 1; k <= level_count_; ++k) seen_[level_button(k)];
}

void FlowStrategy::observe(Engine& engine) {
    const double now = engine.clock().real_seconds();
    const int scene = engine.scene_index();
    if (scene != scene_) {
        if (scene_ == kPlayScene && tapped_next_) {
            if (current_ > 0) done_.insert(current_);
            if (only_level_ > 0) {
                finished_ = true;
                summary_ = "level " + std::to_string(only_level_) + " finished";
            }
            current_ = 0;
        }
        tapped_next_ = false;
        scene_ = scene;
        menu_quiet_since_ = -1;
    }
    for (auto& [name, seen] : seen_) {
        GameObject* o = engine.scene().find(name);
        std::optional<Vec2> at = o ? to_screen(engine, aim_point(*o)) : std::nullopt;
        if (at && !on_screen(engine, *at)) at.reset();
        const bool moved =
            !at || !seen.at || std::hypot(at->x - seen.at->x, at->y - seen.at->y) > 0.5f;
        if (moved) seen.still_since = now;
        seen.at = at;
    }
    if (!finished_ && only_level_ == 0) check_finished(engine, now);
}

bool FlowStrategy::ready(const std::string& name, double now) const {
    auto it = seen_.find(name);
    return it != seen_.end() && it->second.at && now - it->second.still_since >= kStillSeconds &&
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

void FlowStrategy::think(AutoplayContext& ctx) {
    if (finished_) return;
    if (tap_if_ready(ctx, "adclose")) return;
    if (tap_if_ready(ctx, "next")) {
        tapped_next_ = true;
        return;
    }
    if (tap_if_ready(ctx, "accept")) return;
    // Someone before us (a monkey, a person) may have left the quit question open.
    if (tap_if_ready(ctx, "nobtn")) return;
    if (ctx.engine.scene_index() == kPlayScene) return;
    bool any_level_shown = false;
    for (int k = 1; k <= level_count_; ++k) {
        if (!seen_[level_button(k)].at) continue;
        any_level_shown = true;
        // One level asked for, but taken out to the menu: that level again, no other.
        const bool wanted = only_level_ > 0 ? k == only_level_ : done_.count(k) == 0;
        if (wanted && tap_if_ready(ctx, level_button(k))) {
            current_ = k;
            return;
        }
    }
    if (!any_level_shown && tap_if_ready(ctx, "play")) tapped_play_ = true;
}

void FlowStrategy::check_finished(Engine& engine, double now) {
    if (engine.scene_index() == kPlayScene || seen_["next"].at || seen_["adclose"].at) {
        menu_quiet_since_ = -1;
        return;
    }
    int shown = 0, undone = 0, existing = 0;
    for (int k = 1; k <= level_count_; ++k) {
        if (engine.scene().find_any(level_button(k))) ++existing;
        if (!seen_[level_button(k)].at) continue;
        ++shown;
        if (done_.count(k) == 0) ++undone;
    }
    const bool all_done = shown > 0 && undone == 0 && !done_.empty();
    const bool no_levels = tapped_play_ && existing == 0;
    if (!all_done && !no_levels) {
        menu_quiet_since_ = -1;
        return;
    }
    if (menu_quiet_since_ < 0) menu_quiet_since_ = now;
    if (now - menu_quiet_since_ < kQuietSeconds) return;
    finished_ = true;
    summary_ = no_levels ? "consent and menu done; the menu has no level buttons"
                         : "all " + std::to_string(done_.size()) + " levels finished";
}

std::string FlowStrategy::waiting_for() const {
    if (scene_ == kPlayScene) {
        std::string names;
        for (const std::string& n : autoplay_strategy_names())
            names += (names.empty() ? "" : ", ") + n;
        return "a level script with an autoplay strategy (registered: " +
               (names.empty() ? std::string("none") : names) + "), or \"next\" to show";
    }
    return "\"accept\", \"play\" or a level button still to play to show";
}

std::string FlowStrategy::progress(Engine&) const {
    return std::to_string(done_.size()) + (tapped_play_ ? "p" : "") + (tapped_next_ ? "n" : "");
}

}  // namespace rt::automation
