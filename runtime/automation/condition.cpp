/*
 * Turns words into a Condition and tests it against the running engine. read_condition picks one
 * of three forms by the first word (`scene`, `event` or a selector), moves the caller's index past
 * what it used and keeps the source text. evaluate looks the subject up afresh on each call, reads
 * its value as JSON and passes it to compare, which decides by the type of the wanted value.
 * Parsing problems come back as text; a value that cannot be read gives an Outcome whose third
 * member is true.
 */
#include "runtime/automation/condition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/media/text.h"
#include "runtime/physics/box_collider.h"

namespace rt::automation {

namespace {

constexpr double kTolerance = 1e-3;

bool holds(int cmp, Op op) {
    switch (op) {
        case Op::Eq:
            return cmp == 0;
        case Op::Ne:
            return cmp != 0;
        case Op::Lt:
            return cmp < 0;
        case Op::Le:
            return cmp <= 0;
        case Op::Gt:
            return cmp > 0;
        case Op::Ge:
            return cmp >= 0;
    }
    return false;
}

int compare_numbers(double got, double want, bool as_angle) {
    // Angles are equal across the wrap: 359.9995 against 0 leaves d at 359.9995 and 360 - d at
    // 0.0005, within the tolerance. Unequal angles fall through to plain ordering, so 350 is
    // greater than 10.
    if (as_angle) {
        double d = std::fmod(std::abs(got - want), 360.0);
        if (std::min(d, 360.0 - d) <= kTolerance) return 0;
    }
    // The tolerance applies to ordering as well: 0.9995 counts as equal to 1, so `< 1` fails and
    // `<= 1` holds.
    return std::abs(got - want) <= kTolerance ? 0 : (got < want ? -1 : 1);
}

std::string join(const std::vector<Word>& words, size_t from, size_t to) {
    std::string out;
    for (size_t k = from; k < to; ++k) out += (k > from ? " " : "") + words[k].text;
    return out;
}

// These words end an event's optional parts, so unquoted they are not taken as its kind or value.
bool is_reserved(const Word& w) {
    return w.text == "count" || w.text == "within";
}

// Flags can stand alone in a condition; read_subject demands an operator after any other property.
bool is_flag_property(const std::string& p) {
    return p == "exists" || p == "active" || p == "collider" || p == "visible" || p == "trigger" ||
           p.rfind("has:", 0) == 0;
}

// A value written as another object's property, `level1.right`: only a word that reads as a
// selector followed by a property name; anything else stays the text it was.
void read_value_property(const std::string& word, Condition& c) {
    // Numbers, true, false and null have been parsed by now and stay as they are; only text can
    // name a property.
    if (c.kind != Condition::Kind::Property || word.empty() ||
        !std::holds_alternative<std::string>(c.value))
        return;
    size_t pos = 0;
    SelectorOrError s = read_selector(word, pos);
    if (!s.selector || pos >= word.size() || word[pos] != '.') return;
    const std::string property = word.substr(pos + 1);
    // Flags and `parent` do not give numbers, which evaluate needs from this side, so such a word
    // stays plain text.
    if (!is_property_name(property) || is_flag_property(property) || property == "parent") return;
    c.value_subject = *s.selector;
    c.value_property = property;
}

// `OP VALUE` at words[i], when there is one.
// `from` is where the condition starts, for the message.
std::optional<std::string> read_comparison(const std::vector<Word>& words, size_t from, size_t& i,
                                           Condition& c, bool required) {
    // With no operator here, an optional comparison leaves i, op and value untouched, and what the
    // caller set stands.
    if (i >= words.size() || !parse_op(words[i].text)) {
        if (required) return "expected one of == != < <= > >= after " + join(words, from, i);
        return std::nullopt;
    }
    c.op = *parse_op(words[i].text);
    if (i + 1 >= words.size()) return "expected a value after " + words[i].text;
    c.value = parse_value(words[i + 1].text);
    read_value_property(words[i + 1].text, c);
    i += 2;
    return std::nullopt;
}

std::optional<std::string> read_event(const std::vector<Word>& words, size_t& i, Condition& c) {
    // The caller has already stepped past `event`; going back one puts that word into the
    // messages.
    const size_t from = i - 1;
    c.kind = Condition::Kind::Event;
    if (i >= words.size() || is_reserved(words[i])) return "event needs a kind or a method name";
    // A quoted word is always a method name, so a method may share a kind's name.
    const bool quoted = words[i].text[0] == '"';
    size_t p = 0;
    const std::string first = quoted ? read_quoted(words[i].text, p).value_or("") : words[i].text;
    ++i;
    if (!quoted && is_event_kind(first)) {
        c.event_kind = first;
        // The next word is the value unless it starts something else: `event sound pop` takes pop,
        // while `event sound count >= 2` takes none and matches every sound.
        if (i < words.size() && !is_reserved(words[i]) && !parse_op(words[i].text)) {
            size_t q = 0;
            c.event_value = words[i].text[0] == '"' ? read_quoted(words[i].text, q).value_or("")
                                                    : words[i].text;
            ++i;
        }
    } else {
        // An unquoted word that is no known kind is a method name too: `event OnTap` means a call
        // whose value is OnTap.
        c.event_kind = "call";
        c.event_value = first;
        c.event_is_call = true;
    }
    // Without `count`, one matching event is enough.
    c.op = Op::Ge;
    c.value = 1.0;
    if (i < words.size() && words[i].text == "count") {
        ++i;
        if (auto e = read_comparison(words, from, i, c, true)) return e;
        if (!std::holds_alternative<double>(c.value)) return "count compares with a number";
    }
    return std::nullopt;
}

std::optional<std::string> read_subject(const std::vector<Word>& words, size_t& i, Condition& c) {
    const size_t from = i;
    const std::string& w = words[i].text;
    size_t pos = 0;
    SelectorOrError s = read_selector(w, pos);
    if (!s.selector) return s.error;
    c.subject = *s.selector;
    ++i;
    // The property may follow a dot in the same word or stand as the next word; pos is where the
    // selector ended.
    if (pos < w.size()) {  // ".property"
        c.property = w.substr(pos + 1);
        if (!is_property_name(c.property)) return "unknown property \"" + c.property + "\"";
    } else if (i < words.size() && is_property_name(words[i].text)) {
        c.property = words[i++].text;
    }
    const bool is_field = c.property.empty();
    if (is_field && c.subject.kind != Selector::Kind::Field)
        return "expected .property after " + c.subject.text;
    c.kind = is_field ? Condition::Kind::Field : Condition::Kind::Property;
    // A flag or field without a comparison keeps this value, so `door.visible` alone is a whole
    // condition.
    c.value = true;
    return read_comparison(words, from, i, c, !is_field && !is_flag_property(c.property));
}

// A null result may be a real value, as for `parent` on an object without one, so failure is told
// by why_not and not by the return.
nlohmann::json property_of(const GameObject& o, const std::string& p, std::string& why_not) {
    const SpriteRenderer* sprite = o.get<SpriteRenderer>();
    const Text* text = o.get<Text>();
    if (p == "exists") return true;
    if (p == "active") return o.active_in_hierarchy();
    if (p == "x") return o.position().x;
    if (p == "y") return o.position().y;
    if (p == "local_x") return o.local_position().x;
    if (p == "local_y") return o.local_position().y;
    if (p == "scale_x") return o.local_scale().x;
    if (p == "scale_y") return o.local_scale().y;
    if (p == "rotation") return o.local_euler().z;
    if (p == "children") return o.child_count();
    if ((p == "left" || p == "right" || p == "bottom" || p == "top") && sprite) {
        // The sprite's rectangle in the world, from its corners, so that scale and turns count.
        const Affine m = o.world_matrix();
        // Starts inside out so that the first corner sets all four limits. A 2 by 1 sprite turned
        // 90 degrees at the origin gives left -0.5, right 0.5, bottom -1 and top 1.
        float lo_x = 1e30f, hi_x = -1e30f, lo_y = 1e30f, hi_y = -1e30f;
        for (const float sx : {-0.5f, 0.5f})
            for (const float sy : {-0.5f, 0.5f}) {
                const Vec3 corner = m.apply({sx * sprite->size.x, sy * sprite->size.y, 0});
                lo_x = std::min(lo_x, corner.x), hi_x = std::max(hi_x, corner.x);
                lo_y = std::min(lo_y, corner.y), hi_y = std::max(hi_y, corner.y);
            }
        return p == "left" ? lo_x : p == "right" ? hi_x : p == "bottom" ? lo_y : hi_y;
    }
    if (p == "collider") {
        const BoxCollider* b = o.get<BoxCollider>();
        // No collider reads as false here, while `trigger` below reports it as a value that cannot
        // be read.
        return b && b->enabled();
    }
    if (p == "parent") {
        const GameObject* parent = o.parent();
        return parent ? nlohmann::json(parent->name()) : nlohmann::json(nullptr);
    }
    if (p == "trigger") {
        if (const BoxCollider* b = o.get<BoxCollider>()) return b->trigger;
        why_not = "\"" + o.name() + "\" has no box collider";
        return nullptr;
    }
    if (p.rfind("has:", 0) == 0) return o.get_by_type_name(p.substr(4)) != nullptr;
    // What a tester means by visible: the object draws, so it is active in the hierarchy and its
    // renderer is switched on.
    if (p == "visible" && (sprite || text))
        return o.active_in_hierarchy() && (sprite ? sprite->enabled() : text->enabled());
    if (p == "alpha" && (sprite || text)) return sprite ? sprite->color.a : text->color.a;
    if (p == "order" && (sprite || text)) return sprite ? sprite->order : text->order;
    why_not = "\"" + o.name() + "\" has no sprite or text";
    return nullptr;
}

std::string describe_value(const nlohmann::json& j) {
    if (j.is_number_float()) {  // fields are floats: seven digits say all they hold
        char buf[32];
        // A float 0.1 widens to about 0.10000000149 as a double; seven digits print it as 0.1
        // again. The next line shows -0 as 0.
        std::snprintf(buf, sizeof buf, "%.7g", j.get<double>());
        return std::string(buf) == "-0" ? "0" : buf;
    }
    return j.dump();
}

Outcome evaluate_event(const Condition& c, Engine& engine) {
    int n = 0;
    for (const Event& e : engine.events().events()) {
        if (e.kind != c.event_kind) continue;
        // An empty value accepts any event of the kind; a sound may also match by its detail.
        if (c.event_value.empty() || e.value == c.event_value ||
            (e.kind == "sound" && e.detail == c.event_value))
            ++n;
    }
    return {compare(n, c.op, c.value), std::to_string(n) + (n == 1 ? " event" : " events")};
}

}  // namespace

std::optional<Op> parse_op(const std::string& w) {
    if (w == "==") return Op::Eq;
    if (w == "!=") return Op::Ne;
    if (w == "<") return Op::Lt;
    if (w == "<=") return Op::Le;
    if (w == ">") return Op::Gt;
    if (w == ">=") return Op::Ge;
    return std::nullopt;
}

Value parse_value(const std::string& w) {
    if (w == "true") return true;
    if (w == "false") return false;
    if (w == "null") return nullptr;
    if (auto n = parse_number(w)) return *n;
    size_t pos = 0;
    // Quotes force text: `true` is a boolean, `"true"` a string. They must enclose the whole word,
    // else it is kept as written.
    if (!w.empty() && w[0] == '"')
        if (auto q = read_quoted(w, pos); q && pos == w.size()) return *q;
    return w;
}

bool compare(const nlohmann::json& got, Op op, const Value& want, bool as_angle) {
    if (const double* n = std::get_if<double>(&want)) {
        // When a number is wanted and something else is found, the result is false under every
        // operator, `!=` too.
        if (!got.is_number()) return false;
        return holds(compare_numbers(got.get<double>(), *n, as_angle), op);
    }
    // Ordering works on two strings, character by character; null, booleans and mixed types fail.
    if (op != Op::Eq && op != Op::Ne) {
        const std::string* s = std::get_if<std::string>(&want);
        if (!s || !got.is_string()) return false;
        const int cmp = got.get<std::string>().compare(*s);
        return holds(cmp < 0 ? -1 : (cmp > 0 ? 1 : 0), op);
    }
    // Here a type mismatch just means not equal, so a null value passes `!= door`.
    bool equal = false;
    if (const bool* b = std::get_if<bool>(&want))
        equal = got.is_boolean() && got.get<bool>() == *b;
    else if (std::holds_alternative<std::nullptr_t>(want))
        equal = got.is_null();
    else
        equal = got.is_string() && got.get<std::string>() == std::get<std::string>(want);
    return op == Op::Eq ? equal : !equal;
}

bool is_event_kind(const std::string& w) {
    static const std::array<const char*, 9> kinds = {"scene", "call", "sound",  "particles", "link",
                                                     "store", "quit", "advert", "ad"};
    for (const char* k : kinds)
        if (w == k) return true;
    return false;
}

// On success i stands on the first word after the condition, where the caller can go on reading,
// for example at `within`. On an error it may have moved part of the way.
ConditionOrError read_condition(const std::vector<Word>& words, size_t& i) {
    const size_t start = i;
    Condition c;
    std::optional<std::string> error;
    if (i >= words.size()) {
        error = "expected a condition";
    } else if (words[i].text == "scene") {
        c.kind = Condition::Kind::Scene;
        ++i;
        error = read_comparison(words, start, i, c, true);
        if (!error && !std::holds_alternative<double>(c.value))
            error = "scene compares with a number";
    } else if (words[i].text == "event") {
        ++i;
        error = read_event(words, i, c);
    } else {
        error = read_subject(words, i, c);
    }
    if (error) return {std::nullopt, *error};
    c.text = join(words, start, i);
    return {std::move(c), {}};
}

Outcome evaluate(const Condition& c, Engine& engine) {
    switch (c.kind) {
        case Condition::Kind::Scene:
            return {compare(engine.scene_index(), c.op, c.value),
                    "scene " + std::to_string(engine.scene_index())};
        case Condition::Kind::Event:
            return evaluate_event(c, engine);
        case Condition::Kind::Field: {
            Resolved r = resolve(c.subject, engine);
            if (!r.value) return {false, r.missing, true};
            return {compare(*r.value, c.op, c.value), describe_value(*r.value)};
        }
        case Condition::Kind::Property:
            break;
    }
    Resolved r = resolve(c.subject, engine);
    // Comes before the missing-object test, since `door.exists == false` must be able to hold when
    // nothing is found.
    if (c.property == "exists") {
        const bool exists = r.found();
        return {compare(exists, c.op, c.value), exists ? "true" : "false"};
    }
    if (!r.object) return {false, r.missing.empty() ? "nothing" : r.missing, true};
    std::string why_not;
    nlohmann::json v = property_of(*r.object, c.property, why_not);
    if (!why_not.empty()) return {false, why_not, true};
    Value want = c.value;
    std::string against;
    if (c.value_subject) {
        // The other object is resolved on each evaluation too, so both sides are read in their
        // current state. Its number replaces the text kept in c.value, and the message shows both,
        // such as `3 against 5`.
        Resolved other = resolve(*c.value_subject, engine);
        if (!other.object) return {false, other.missing.empty() ? "nothing" : other.missing, true};
        nlohmann::json w = property_of(*other.object, c.value_property, why_not);
        if (!why_not.empty()) return {false, why_not, true};
        if (!w.is_number()) return {false, "a number property, got " + describe_value(w), true};
        want = w.get<double>();
        against = " against " + describe_value(w);
    }
    return {compare(v, c.op, want, c.property == "rotation"), describe_value(v) + against};
}

}  // namespace rt::automation
