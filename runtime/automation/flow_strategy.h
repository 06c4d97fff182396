#pragma once
// The road around the levels, played by tapping what the scenes show: the consent screen's
// accept button, the menu's Play and level buttons, and after a level the advert card's close
// button and Next, all named by the game (FlowNames). A button is tapped once it is active, on
// screen and has stood still for a moment (buttons drop into view by tweens).
//
// One level is chosen at a time: after a level button is tapped, nothing else in the menu is,
// until the play scene has loaded or the tap plainly changed nothing. The level that counts is
// the one the game reports it opened (FlowNames::level_played), else the button tapped.
//
// The whole game is done when the menu's level selection shows only levels already finished,
// or when the menu has no level buttons at all (a game without rooms yet). A single level
// (--level) is done once Next has taken the game out of the play scene.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/automation/autoplay_strategy.h"
#include "runtime/automation/flow_names.h"
#include "runtime/scene/math.h"

namespace rt::automation {

class FlowStrategy : public AutoplayStrategy {
public:
    // level 0: the whole game; otherwise only that level, already in the play scene. The levels
    // are the level buttons the scenes have (level_prefix and a number), found as scenes load.
    FlowStrategy(FlowNames names, int level);

    // Every frame, before thinking: follows the buttons and the scene changes.
    void observe(Engine& engine);
    void think(AutoplayContext& ctx) override;
    std::string waiting_for() const override;
    std::string progress(Engine&) const override;

    bool finished() const { return finished_; }
    const std::string& summary() const { return summary_; }
    // The level being played, 0 outside a level.
    int level() const { return current_; }
    // The levels finished so far, in the order they were played.
    const std::vector<int>& finished_levels() const { return done_; }

private:
    struct Seen {
        std::optional<Vec2> at;  // window point while shown
        double still_since = 0;
        double tapped_at = -1e9;
    };
    void enter_scene(Engine& engine, int scene);
    bool ready(const std::string& name, double now) const;
    bool tap_if_ready(AutoplayContext& ctx, const std::string& name);
    bool choosing_level(double now) const;
    void choose_level(AutoplayContext& ctx);
    bool is_done(int level) const;
    void check_finished(Engine& engine, double now);
    std::string level_button(int k) const { return names_.level_prefix + std::to_string(k); }
    std::string finished_list() const;
    void find_level_buttons(Engine& engine);

    FlowNames names_;
    int only_level_;
    std::set<int> levels_;  // the numbers of the level buttons seen in any scene so far
    std::map<std::string, Seen> seen_;
    std::vector<int> done_;
    int current_ = 0;
    int chosen_ = 0;  // the level button tapped last, until the play scene has loaded
    double chosen_at_ = -1e9;
    int scene_ = -1;
    bool tapped_next_ = false;
    bool tapped_play_ = false;
    double menu_quiet_since_ = -1;
    bool finished_ = false;
    std::string summary_;
};

}  // namespace rt::automation
