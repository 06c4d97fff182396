/*
 * Turns a list of named, loosely typed values into a TweenRequest. read_tween_args() looks each
 * name up in a table made by parameters_for() for the tween's kind, and the entry's reader
 * converts the value, often through the as_ helpers, and stores it. A name or value that doesn't
 * fit adds a message to `problems` and leaves the request as it was, so one bad parameter doesn't
 * stop the others.
 */
#include "runtime/tween/tween_args.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string_view>

#include "runtime/tween/ease.h"
#include "runtime/tween/text.h"

namespace rt {

namespace {

// A bool or a text is not a number here, so true or "1" gives nullopt.
std::optional<float> as_number(const TweenValue& v) {
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto* d = std::get_if<double>(&v)) return static_cast<float>(*d);
    if (auto* f = std::get_if<float>(&v)) return *f;
    return std::nullopt;
}

// An Ease value goes through ease_by_number too, so a number cast to the enum from outside its
// range is refused.
std::optional<Ease> as_ease(const TweenValue& v) {
    if (auto* e = std::get_if<Ease>(&v)) return ease_by_number(static_cast<int>(*e));
    if (auto* s = std::get_if<std::string>(&v)) return ease_by_name(*s);
    // Only whole numbers count: 4.0 gives easeOutCubic, 2.5 nothing. NaN fails the floor
    // comparison; the size limit stops infinity and keeps the cast to int within range.
    if (auto n = as_number(v); n && std::floor(*n) == *n && std::abs(*n) < 1e6f)
        return ease_by_number(static_cast<int>(*n));
    return std::nullopt;
}

std::optional<LoopType> as_loop(const TweenValue& v) {
    if (auto* l = std::get_if<LoopType>(&v)) return *l;
    if (auto* s = std::get_if<std::string>(&v)) {
        if (equals_ignoring_case(*s, "none")) return LoopType::None;
        if (equals_ignoring_case(*s, "loop")) return LoopType::Loop;
        if (equals_ignoring_case(*s, "pingPong")) return LoopType::PingPong;
    }
    return std::nullopt;
}

// int is tested before as_number(), which would turn it into a float. A double does become a
// float, and a bool, Vec3, Ease or LoopType gives nullopt.
std::optional<Arg> as_arg(const TweenValue& v) {
    if (auto* i = std::get_if<int>(&v)) return Arg{*i};
    if (auto n = as_number(v)) return Arg{*n};
    if (auto* s = std::get_if<std::string>(&v)) return Arg{*s};
    if (auto* o = std::get_if<GameObject*>(&v)) return Arg{ObjectHandle(*o)};
    if (auto* a = std::get_if<Arg>(&v)) return *a;
    return std::nullopt;
}

// A parameter reader: false when the value does not fit.
using Reader = std::function<bool(TweenRequest&, const TweenValue&)>;

// The member pointer lets one reader serve x, y and z. NaN and infinity are refused, as they would
// spread into the object's transform.
Reader component(std::optional<float> TweenRequest::*member) {
    return [member](TweenRequest& r, const TweenValue& v) {
        auto n = as_number(v);
        if (!n || !std::isfinite(*n)) return false;
        r.*member = *n;
        return true;
    };
}

// Stored apart from x, y and z, which ActiveTween::begin() lays over it, so the order of the
// parameters in the list doesn't matter.
Reader whole_target() {
    return [](TweenRequest& r, const TweenValue& v) {
        auto* p = std::get_if<Vec3>(&v);
        if (!p) return false;
        r.target = *p;
        return true;
    };
}

Reader non_negative(std::optional<float> TweenRequest::*member) {
    return [member](TweenRequest& r, const TweenValue& v) {
        auto n = as_number(v);
        // Written as !(n >= 0) so that NaN, for which each comparison is false, is refused as
        // well. Zero passes and makes an instant leg.
        if (!n || !(*n >= 0) || !std::isfinite(*n)) return false;
        r.*member = *n;
        return true;
    };
}

// `expects` completes the "expected ..." message that read_tween_args() reports when `read`
// returns false.
struct Parameter {
    std::string_view name;
    Reader read;
    const char* expects;
};

std::vector<Parameter> parameters_for(TweenKind kind) {
    std::vector<Parameter> p = {
        {"x", component(&TweenRequest::x), "a number"},
        {"y", component(&TweenRequest::y), "a number"},
        {"z", component(&TweenRequest::z), "a number"},
        {"time", non_negative(&TweenRequest::time), "a number of seconds, 0 or more"},
        {"speed",
         [](TweenRequest& r, const TweenValue& v) {
             auto n = as_number(v);
             // Zero is refused here, unlike for time, because the speed divides the distance to
             // give the leg's duration.
             if (!n || !(*n > 0) || !std::isfinite(*n)) return false;
             r.speed = *n;
             return true;
         },
         "a number above 0"},
        {"delay",
         [](TweenRequest& r, const TweenValue& v) {
             // Same check as non_negative(), which can't be used because delay is a plain float,
             // not an optional.
             auto n = as_number(v);
             if (!n || !(*n >= 0) || !std::isfinite(*n)) return false;
             r.delay = *n;
             return true;
         },
         "a number of seconds, 0 or more"},
        {"easetype",
         [](TweenRequest& r, const TweenValue& v) {
             // On failure the request keeps the ease it had, which is easeOutExpo unless an
             // earlier entry set another.
             auto e = as_ease(v);
             if (e) r.ease = *e;
             return e.has_value();
         },
         "an ease name or a number from 0 to 32"},
        {"looptype",
         [](TweenRequest& r, const TweenValue& v) {
             auto l = as_loop(v);
             if (l) r.loop = *l;
             return l.has_value();
         },
         "\"none\", \"loop\" or \"pingPong\""},
        {"islocal",
         [](TweenRequest& r, const TweenValue& v) {
             // Strictly a bool: the number 1 is refused.
             auto* b = std::get_if<bool>(&v);
             if (b) r.local = *b;
             return b != nullptr;
         },
         "true or false"},
        {"oncomplete",
         [](TweenRequest& r, const TweenValue& v) {
             auto* s = std::get_if<std::string>(&v);
             if (s) r.on_complete = *s;
             return s != nullptr;
         },
         "a method name"},
        {"oncompletetarget",
         [](TweenRequest& r, const TweenValue& v) {
             // Takes the object as a bare pointer or as an Arg that already holds a handle; an Arg
             // holding anything else is refused.
             if (auto* o = std::get_if<GameObject*>(&v)) {
                 r.on_complete_target = ObjectHandle(*o);
                 return true;
             }
             if (auto* a = std::get_if<Arg>(&v))
                 if (auto* h = std::get_if<ObjectHandle>(a)) {
                     r.on_complete_target = *h;
                     return true;
                 }
             return false;
         },
         "a scene object"},
        {"oncompleteparams",
         [](TweenRequest& r, const TweenValue& v) {
             auto a = as_arg(v);
             if (a) r.on_complete_arg = *a;
             return a.has_value();
         },
         "an int, a number, a text or a scene object"},
    };
    // The whole target goes by the name of what the kind changes.
    const char* target = kind == TweenKind::Move    ? "position"
                         : kind == TweenKind::Scale ? "scale"
                                                    : "rotation";
    // Each kind knows only its own name: "scale" given to a Move is reported as an unknown
    // parameter.
    p.push_back({target, whole_target(), "a Vec3"});
    return p;
}

}  // namespace

TweenRequest read_tween_args(TweenKind kind, const TweenArgs& args,
                             std::vector<std::string>& problems) {
    // Built once, on the first call. The order must match the TweenKind enumerators, since the
    // kind is used as the index.
    static const std::vector<Parameter> by_kind[] = {parameters_for(TweenKind::Move),
                                                     parameters_for(TweenKind::Scale),
                                                     parameters_for(TweenKind::Rotate)};
    const std::vector<Parameter>& known = by_kind[static_cast<int>(kind)];

    TweenRequest request;
    // When a name is repeated, the last value that fits wins; a later one that doesn't fit leaves
    // the earlier in place.
    for (const auto& [name, value] : args) {
        const Parameter* found = nullptr;
        for (const Parameter& p : known)
            if (equals_ignoring_case(p.name, name)) found = &p;
        if (!found)
            problems.push_back("unknown parameter \"" + name + "\" ignored");
        else if (!found->read(request, value))
            problems.push_back("parameter \"" + name + "\" ignored: expected " + found->expects);
    }
    return request;
}

}  // namespace rt
