#pragma once
// The ease curves: each maps the share of a leg's time that has passed (0..1) to the share of the
// way travelled. Every curve starts at exactly 0 and ends at exactly 1, so a tween lands on its
// target; in between some overshoot (back, elastic, spring, punch).
#include <optional>
#include <string_view>

#include "runtime/tween/tween.h"

namespace rt {

// The curve at t; t is clamped to 0..1.
double ease_value(Ease ease, double t);

// The name as written in the Ease enum ("easeOutExpo").
std::string_view ease_name(Ease ease);
// By name, without regard to case ("EASEOUTEXPO" finds easeOutExpo).
std::optional<Ease> ease_by_name(std::string_view name);
// By the number scene files store, 0..kEaseCount-1.
std::optional<Ease> ease_by_number(int number);

}  // namespace rt
