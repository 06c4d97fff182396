/*
 * Reads one JSON object of a recipe with type and range checks, throwing RecipeError with a JSON
 * pointer at the first fault. A caller wraps the object in Fields, lists the permitted keys with
 * allow, and only then calls check_keys. The typed readers share find for lookup and fail for
 * errors. Voice reading is built on them and lays the fields that are present over a base voice.
 */
#include "runtime/media/synth/recipe_fields.h"

#include <algorithm>

#include "runtime/media/synth/pitch.h"

namespace rt::synth::detail {

namespace {

// RFC 6901: "~" and "/" inside a key are written "~0" and "~1".
std::string escape_key(std::string_view key) {
    // A single pass keeps the "~" written for a slash from being escaped again: "a/b~c" becomes
    // "a~1b~0c".
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string format_number(double v) {
    std::string s = std::to_string(v);
    // std::to_string writes six decimals, so "0.500000" becomes "0.5". The point stops the
    // trimming: "20.000000" becomes "20." and then "20", never "2".
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// The JSON value is held by reference and must outlive this object.
Fields::Fields(const json& value, std::string place) : value_(value), place_(std::move(place)) {
    if (!value_.is_object()) throw RecipeError{place_, "expected an object"};
}

void Fields::allow(std::initializer_list<std::string_view> keys) {
    // Calls add up, so shared and specific keys can be allowed separately. Only views are stored:
    // the key text must stay alive until check_keys has run.
    allowed_.insert(allowed_.end(), keys.begin(), keys.end());
}

void Fields::allow(std::span<const std::string_view> keys) {
    allowed_.insert(allowed_.end(), keys.begin(), keys.end());
}

void Fields::check_keys() const {
    for (const auto& [key, v] : value_.items()) {
        if (std::find(allowed_.begin(), allowed_.end(), key) == allowed_.end())
            fail(key, "unknown field \"" + key + "\"");
    }
}

const json* Fields::find(std::string_view key) const {
    auto it = value_.find(key);
    // A key holding JSON null counts as present, so it fails the type checks instead of taking the
    // fallback.
    return it == value_.end() ? nullptr : &*it;
}

double Fields::number(std::string_view key, double fallback, double min, double max) const {
    const json* v = find(key);
    // The fallback is returned as it is, without a range check.
    if (!v) return fallback;
    if (!v->is_number()) fail(key, "expected a number");
    double d = v->get<double>();
    // The negated test also rejects NaN, which compares false with both bounds.
    if (!(d >= min && d <= max))
        fail(key,
             format_number(d) + " is outside " + format_number(min) + ".." + format_number(max));
    return d;
}

bool Fields::boolean(std::string_view key, bool fallback) const {
    const json* v = find(key);
    if (!v) return fallback;
    if (!v->is_boolean()) fail(key, "expected true or false");
    return v->get<bool>();
}

std::string Fields::text(std::string_view key) const {
    const json* v = find(key);
    // Since fail never returns, the pointer is not null below this line.
    if (!v) fail(key, "missing");
    if (!v->is_string()) fail(key, "expected a string");
    return v->get<std::string>();
}

double Fields::pitch(std::string_view key) const {
    const json* v = find(key);
    if (!v) fail(key, "missing");
    // The key is known to be present, so the fallback of 0 is never used; the accepted range is 20
    // to 20000 Hz.
    if (v->is_number()) return number(key, 0, 20, 20000);
    if (!v->is_string()) fail(key, "expected a note name or a number of Hz");
    auto hz = note_frequency(v->get<std::string>());
    if (!hz) fail(key, "\"" + v->get<std::string>() + "\" is not a note name (like C5, F#4, Bb3)");
    return *hz;
}

std::string Fields::place_of(std::string_view key) const {
    return place_ + "/" + escape_key(key);
}

void Fields::fail(std::string_view key, std::string message) const {
    throw RecipeError{place_of(key), std::move(message)};
}

namespace {

Wave read_wave(const Fields& f) {
    std::string name = f.text("wave");
    if (name == "sine") return Wave::sine;
    if (name == "triangle") return Wave::triangle;
    if (name == "square") return Wave::square;
    if (name == "noise") return Wave::noise;
    f.fail("wave", "unknown wave \"" + name + "\" (sine, triangle, square or noise)");
}

std::vector<Partial> read_partials(const Fields& f) {
    // The key must exist, as the result of find is dereferenced unchecked; read_voice tests for it
    // first.
    const json& list = *f.find("partials");
    if (!list.is_array()) f.fail("partials", "expected a list of [ratio, level] pairs");
    std::vector<Partial> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& p = list[i];
        // Points at the single pair, so a fault in the second one ends in "/partials/1".
        std::string place = f.place_of("partials") + "/" + std::to_string(i);
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            throw RecipeError{place, "expected [ratio, level]"};
        Partial partial{p[0].get<double>(), p[1].get<double>()};
        if (!(partial.ratio > 0 && partial.ratio <= 16 && partial.level >= 0 && partial.level <= 1))
            throw RecipeError{place, "ratio must be in 0..16 and level in 0..1"};
        out.push_back(partial);
    }
    return out;
}

}  // namespace

// Works on its own copy of the base, so the caller's voice is unchanged and one base can serve
// many notes.
Voice read_voice(const Fields& f, Voice v) {
    if (f.has("wave")) v.wave = read_wave(f);
    Envelope& e = v.envelope;
    // The current value is the fallback: an object with only "attack" keeps the base's decay,
    // sustain and release.
    e.attack = f.number("attack", e.attack, 0, 10);
    e.decay = f.number("decay", e.decay, 0, 10);
    e.sustain = f.number("sustain", e.sustain, 0, 1);
    e.release = f.number("release", e.release, 0, 10);
    v.volume = f.number("volume", v.volume, 0, 1);
    v.pan = f.number("pan", v.pan, -1, 1);
    v.lowpass = f.number("lowpass", v.lowpass, 0, 20000);
    // Partials are replaced as a whole list, not merged, so an empty list removes those of the
    // base.
    if (f.has("partials")) v.partials = read_partials(f);
    return v;
}

}  // namespace rt::synth::detail
