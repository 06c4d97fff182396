#include "runtime/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

#include "runtime/tween/text.h"

namespace rt {

namespace {

constexpr double kPi = std::numbers::pi;

// The "in" form of a power curve, and its mirrored "out" and two-halved "in-out" forms.
double in_power(double t, int p) {
    return std::pow(t, p);
}
double out_power(double t, int p) {
    return 1 - std::pow(1 - t, p);
}
double in_out_power(double t, int p) {
    return t < 0.5 ? std::pow(2, p - 1) * std::pow(t, p) : 1 - std::pow(2 - 2 * t, p) / 2;
}

double out_bounce(double t) {
    // Four parabolic hops, each lower than the one before; the numbers make them meet at y = 1.
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// The overshoot of the back curves: about 10% beyond the ends.
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

// Elastic curves: a sine wave of period 0.3 (of the leg) under an exponential envelope.
constexpr double kElasticPhase = 2 * kPi / 3;
constexpr double kElasticInOutPhase = 2 * kPi / 4.5;

// Our own settle-in curve: a damped cosine that overshoots by about 13% at a third of the leg,
// dips under by about 1% at two thirds and reaches 1 with the (1 - t) factor.
double spring(double t) {
    return 1 - (1 - t) * std::exp(-5 * t) * std::cos(3 * kPi * t);
}

// Our own strike curve: fast and hard, about 51% past the target at a fifth of the leg, then a
// rebound that dies away with the cube of the time left.
double punch(double t) {
    return 1 - std::pow(1 - t, 3) * std::cos(5 * kPi * t);
}

double curve(Ease e, double t) {
    switch (e) {
        case Ease::easeInQuad:
            return in_power(t, 2);
        case Ease::easeOutQuad:
            return out_power(t, 2);
        case Ease::easeInOutQuad:
            return in_out_power(t, 2);
        case Ease::easeInCubic:
            return in_power(t, 3);
        case Ease::easeOutCubic:
            return out_power(t, 3);
        case Ease::easeInOutCubic:
            return in_out_power(t, 3);
        case Ease::easeInQuart:
            return in_power(t, 4);
        case Ease::easeOutQuart:
            return out_power(t, 4);
        case Ease::easeInOutQuart:
            return in_out_power(t, 4);
        case Ease::easeInQuint:
            return in_power(t, 5);
        case Ease::easeOutQuint:
            return out_power(t, 5);
        case Ease::easeInOutQuint:
            return in_out_power(t, 5);
        case Ease::easeInSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::easeOutSine:
            return std::sin(t * kPi / 2);
        case Ease::easeInOutSine:
            return (1 - std::cos(kPi * t)) / 2;
        case Ease::easeInExpo:
            return std::pow(2, 10 * t - 10);
        case Ease::easeOutExpo:
            return 1 - std::pow(2, -10 * t);
        case Ease::easeInOutExpo:
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, 10 - 20 * t)) / 2;
        case Ease::easeInCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::easeOutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::easeInOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                           : (1 + std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t))) / 2;
        case Ease::linear:
            return t;
        case Ease::spring:
            return spring(t);
        case Ease::easeInBounce:
            return 1 - out_bounce(1 - t);
        case Ease::easeOutBounce:
            return out_bounce(t);
        case Ease::easeInOutBounce:
            return t < 0.5 ? (1 - out_bounce(1 - 2 * t)) / 2 : (1 + out_bounce(2 * t - 1)) / 2;
        case Ease::easeInBack:
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::easeOutBack: {
            const double u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case Ease::easeInOutBack: {
            const double u = 2 * t;
            if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            const double v = u - 2;
            return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
        }
        case Ease::easeInElastic:
            return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * kElasticPhase);
        case Ease::easeOutElastic:
            return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * kElasticPhase) + 1;
        case Ease::easeInOutElastic: {
            const double wave = std::sin((20 * t - 11.125) * kElasticInOutPhase);
            return t < 0.5 ? -std::pow(2, 20 * t - 10) * wave / 2
                           : std::pow(2, 10 - 20 * t) * wave / 2 + 1;
        }
        case Ease::punch:
            return punch(t);
    }
    return t;
}

constexpr std::array<std::string_view, kEaseCount> kNames = {
    "easeInQuad",      "easeOutQuad",      "easeInOutQuad", "easeInCubic",    "easeOutCubic",
    "easeInOutCubic",  "easeInQuart",      "easeOutQuart",  "easeInOutQuart", "easeInQuint",
    "easeOutQuint",    "easeInOutQuint",   "easeInSine",    "easeOutSine",    "easeInOutSine",
    "easeInExpo",      "easeOutExpo",      "easeInOutExpo", "easeInCirc",     "easeOutCirc",
    "easeInOutCirc",   "linear",           "spring",        "easeInBounce",   "easeOutBounce",
    "easeInOutBounce", "easeInBack",       "easeOutBack",   "easeInOutBack",  "easeInElastic",
    "easeOutElastic",  "easeInOutElastic", "punch",
};

}  // namespace

double ease_value(Ease ease, double t) {
    // The ends are pinned: several curves (expo, elastic) only come close to them on their own,
    // and a tween must land exactly.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return curve(ease, t);
}

std::string_view ease_name(Ease ease) {
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view{};
}

std::optional<Ease> ease_by_name(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (equals_ignoring_case(kNames[i], name)) return static_cast<Ease>(i);
    return std::nullopt;
}

std::optional<Ease> ease_by_number(int number) {
    if (number < 0 || number >= kEaseCount) return std::nullopt;
    return static_cast<Ease>(number);
}

}  // namespace rt
