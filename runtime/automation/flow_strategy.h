#pragma once
// The road around the levels, played by tapping what the scenes show: "accept" on the consent
// screen, "play" and the level buttons "level1".."levelN" in the menu, and after a level the
// advert card's "adclose" and "next". A button is tapped once it is active, on screen and has
// stood still for a moment (buttons drop into view by tweens).
//
// The whole game is done when the menu's level selection shows only levels already finished,
// or when the menu has no level buttons at all (a game without rooms yet). A single level
// (--level) is done once Next has taken the game out of the play scene.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "runtime/automation/autoplay_strategy.h"
#include "runtime/scene/math.h"

namespace rt::automation {

class FlowStrategy : public AutoplayStrategy {
public:
    // level 0: the whole game; otherwise only that level, already in the play scene.
    FlowStrategy(int level, int level_count);

    // Every frame, before thinking: follows the buttons and the scene changes.
    void observe(Engine& engine);
    void think(AutoplayContext& ctx) override;
    std::string waiting_for() const override;
    std::string progress(Engine&) const override;

    bool finished() const { return finished_; }
    const std::string& summary() const { return summary_; }
    // The level being played, 0 outside a level.
    int level() const { return current_; }
    static constexpr int kPlayScene = 2;

private:
    struct Seen {
        std::optional<Vec2> at;  // window point while shown
        double still_since = 0;
        double tapped_at = -1e9;
    };
    bool ready(const std::string& name, double now) const;
    bool tap_if_ready(AutoplayContext& ctx, const std::string& name);
    void check_finished(Engine& engine, double now);
    std::string level_button(int k) const { return "level" + std::to_string(k); }

    int only_level_;
    int level_count_;
    std::map<std::string, Seen> seen_;
    std::set<int> done_;
    int current_ = 0;
    int scene_ = -1;
    bool tapped_next_ = false;
    bool tapped_play_ = false;
    double menu_quiet_since_ = -1;
    bool finished_ = false;
    std::string summary_;
};

}  // namespace rt::automation
