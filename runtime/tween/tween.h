#pragma once
// Tween requests: what to animate on one object, how long, how, and whom to tell at the end.
//
//     engine.tweens().move_to(*tool, {.y = 0.5f, .time = 1, .ease = rt::Ease::easeOutBack,
//                                     .on_complete = "dusterdg"});
//
// or, with names matched without case (ints and doubles are taken as floats):
//
//     engine.tweens().start(*tool, rt::TweenKind::Move,
//                           rt::TweenArgs{{"Y", 0.5}, {"time", 1}, {"easetype", "easeOutBack"}});
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/scene/game_object.h"
#include "runtime/script/arg.h"

namespace rt {

enum class TweenKind { Move, Scale, Rotate };
enum class LoopType { None, Loop, PingPong };

// The ease curves, numbered as they are stored in scene files.
enum class Ease : int {
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    linear,
    spring,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    punch,
};
constexpr int kEaseCount = 33;

struct TweenRequest {
    // Target components; an omitted one keeps its current value. `target` gives all three at
    // once; x, y and z, when given too, win over it.
    // Every member has an initialiser, so designated initialisers may leave any of them out.
    std::optional<float> x{}, y{}, z{};
    std::optional<Vec3> target{};
    std::optional<float> time{};   // seconds per leg; 1 when neither time nor speed is given
    std::optional<float> speed{};  // units (or scale units, or degrees) a second; wins over time
    float delay = 0;
    Ease ease = Ease::easeOutExpo;
    LoopType loop = LoopType::None;
    bool local = false;  // moves are in world coordinates unless this is set
    // Named call at the end (of every leg, for loops) on the scripts of on_complete_target, or of
    // the tweened object when that is empty. An empty name calls nothing.
    std::string on_complete{};
    ObjectHandle on_complete_target{};
    Arg on_complete_arg{};

    friend bool operator==(const TweenRequest&, const TweenRequest&) = default;
};

// Named parameters, as a list of name and value. An ease is given by its name, its number or
// itself; a loop type by its name ("none", "loop", "pingPong") or itself.
using TweenValueBase =
    std::variant<int, double, float, bool, std::string, Vec3, GameObject*, Arg, Ease, LoopType>;
struct TweenValue : TweenValueBase {
    using TweenValueBase::TweenValueBase;
    // A text literal would fit std::string and Arg equally well; it means the text.
    TweenValue(const char* text) : TweenValueBase(std::string(text)) {}
};
using TweenArgs = std::vector<std::pair<std::string, TweenValue>>;

}  // namespace rt
