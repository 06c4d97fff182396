/*
 * Reads selectors from text and finds what they name in the scene. read_selector works on syntax
 * and the class registry alone and yields a Selector; resolve takes that and the engine, finds the
 * starting object or field value, then walks the child and parent steps from it. The readers share
 * a cursor, pos, and leave it at the first character that isn't theirs, which lets a caller read a
 * property after the selector. Resolving keeps nothing between calls, so a Selector can be read
 * once and resolved whenever the scene has changed.
 */
#include "runtime/automation/selector.h"

#include <array>
#include <cctype>

#include "runtime/automation/tokens.h"
#include "runtime/engine.h"
#include "runtime/script/registry.h"
#include "runtime/script/script.h"

namespace rt::automation {

namespace {

// `#` is missing here because it is special only in an unquoted tag; in an object name it is an
// ordinary character.
bool ends_word(char c) {
    return c == '.' || c == '/' || c == '[' || c == '"';
}

// Leaves pos on the character that ended the word: `tub/0` gives "tub" and pos 3. The result is
// empty when the text starts with such a character, so callers must test for it.
std::string read_word(const std::string& text, size_t& pos) {
    size_t start = pos;
    while (pos < text.size() && !ends_word(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

std::optional<int> read_digits(const std::string& text, size_t& pos) {
    size_t start = pos;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
    // At most six digits, so std::stoi can't overflow; the largest value is 999999. With no digits
    // at all pos has not moved.
    if (pos == start || pos - start > 6) return std::nullopt;
    return std::stoi(text.substr(start, pos - start));
}

SelectorOrError fail(std::string message) {
    return {std::nullopt, std::move(message)};
}

// `tag:T` or `tag:T#K`, with pos just past "tag:".
std::optional<std::string> read_tag(const std::string& text, size_t& pos, Selector& s) {
    // Quotes let a tag contain `#`, dots or slashes, which would end an unquoted one.
    if (pos < text.size() && text[pos] == '"') {
        auto q = read_quoted(text, pos);
        if (!q) return "unterminated quote";
        s.name = *q;
    } else {
        size_t start = pos;
        while (pos < text.size() && text[pos] != '#' && !ends_word(text[pos])) ++pos;
        s.name = text.substr(start, pos - start);
    }
    if (s.name.empty()) return "tag: needs a tag name";
    if (pos < text.size() && text[pos] == '#') {
        ++pos;
        auto k = read_digits(text, pos);
        // K counts from 1, so `tag:garbage#0` is refused; resolve subtracts 1 to index its list.
        // Without `#` the default of 1 selects the first.
        if (!k || *k < 1) return "tag:" + s.name + "# needs a number from 1";
        s.tag_index = *k;
    }
    return std::nullopt;
}

// `Class.instance` of a script class without a field of that name: the script of that class
// that is running (has woken and is not going), so no class keeps a handle of its own for it.
bool names_running_script(const ComponentInfo& info, const std::string& field) {
    // A declared field called "instance" wins, so a class that keeps its own handle is read
    // through that field.
    return field == "instance" && info.is_script && !info.field(field);
}

// A word before a dot: a class field, or an object name whose property follows.
std::optional<std::string> read_name_or_field(const std::string& text, size_t& pos, Selector& s) {
    s.name = read_word(text, pos);
    if (s.name.empty()) return "expected an object name, tag: or Class.field";
    if (pos >= text.size() || text[pos] != '.') return std::nullopt;
    // A second cursor looks past the dot. pos follows it only when the dot turns out to belong to
    // the selector; otherwise pos stays on the dot for the caller.
    size_t after = pos + 1;
    const std::string next = read_word(text, after);
    const ComponentInfo* info = Registry::global().find(s.name);
    // Fields are tried before properties. If a class has a field named x, its unquoted name
    // followed by .x means the field; quoting the name selects the object instead.
    if (info && (info->field(next) || names_running_script(*info, next))) {
        s.kind = Selector::Kind::Field;
        s.field = next;
        pos = after;
        if (pos < text.size() && text[pos] == '[') {
            ++pos;
            auto i = read_digits(text, pos);
            if (!i || pos >= text.size() || text[pos] != ']')
                return "expected [index] after " + s.name + "." + s.field;
            ++pos;
            s.field_index = *i;
        }
        return std::nullopt;
    }
    if (is_property_name(next)) return std::nullopt;  // "name".property, left to the caller
    // From here on the word after the dot is neither a field nor a property, so the rest only
    // chooses the most helpful message.
    if (info) return "class " + s.name + " has no field \"" + next + "\"";
    // Class names are capitalised, object names mostly not: guess which was meant.
    if (!std::isupper(static_cast<unsigned char>(s.name[0])))
        return "unknown property \"" + next + "\"";
    return "no class \"" + s.name + "\" is registered (quote an object name that has a dot)";
}

}  // namespace

bool is_property_name(const std::string& word) {
    static const std::array<const char*, 20> names = {
        "exists",  "active",   "x",     "y",     "local_x",  "local_y",  "scale_x",
        "scale_y", "rotation", "alpha", "order", "children", "collider", "visible",
        "trigger", "parent",   "left",  "right", "bottom",   "top"};
    for (const char* n : names)
        if (word == n) return true;
    // Something must follow the colon: `has:` alone has size 4 and is refused.
    return word.size() > 4 && word.rfind("has:", 0) == 0;
}

// On an error pos may already have moved, so a caller can't retry from it.
SelectorOrError read_selector(const std::string& text, size_t& pos) {
    const size_t start = pos;
    Selector s;
    // A quoted word is always an object name, never a tag or a class, whatever it contains.
    if (pos < text.size() && text[pos] == '"') {
        auto q = read_quoted(text, pos);
        if (!q) return fail("unterminated quote");
        if (q->empty()) return fail("an empty object name");
        s.name = *q;
    } else if (text.compare(pos, 4, "tag:") == 0) {
        pos += 4;
        s.kind = Selector::Kind::Tag;
        if (auto e = read_tag(text, pos, s)) return fail(*e);
    } else if (auto e = read_name_or_field(text, pos, s)) {
        return fail(*e);
    }
    // Steps are kept in the order written: `tub/2/..` gives 2, then kParent. read_digits never
    // yields a negative number, so kParent (-1) can't be mistaken for a child index.
    while (pos < text.size() && text[pos] == '/') {
        ++pos;
        if (text.compare(pos, 2, "..") == 0) {
            pos += 2;
            s.steps.push_back(Selector::kParent);
        } else if (auto k = read_digits(text, pos)) {
            s.steps.push_back(*k);
        } else {
            return fail("expected a child number or .. after /");
        }
    }
    // Only a dot or the end of the text may follow. `tub[0]` stops here, since an index belongs to
    // class fields alone.
    if (pos < text.size() && text[pos] != '.')
        return fail(std::string("unexpected '") + text[pos] + "' in selector");
    // Cut before the property: `tub/0.alpha` stores `tub/0`.
    s.text = text.substr(start, pos - start);
    return {std::move(s), {}};
}

Script* live_instance(Engine& engine, const std::string& class_name) {
    // Remembers the first inactive match while the scan goes on, because a later script may sit on
    // an active object and would be preferred.
    Script* fallback = nullptr;
    for (Script* s : engine.scene().scripts()) {
        if (s->removal_pending() || s->object().destroy_pending()) continue;
        if (s->info().name != class_name) continue;
        if (s->object().active_in_hierarchy()) return s;
        if (!fallback) fallback = s;
    }
    return fallback;
}

Script* running_instance(Engine& engine, const std::string& class_name) {
    Script* fallback = nullptr;
    for (Script* s : engine.scene().scripts()) {
        // Unlike live_instance, also passes over scripts that have not woken yet.
        if (!s->awoken() || s->removal_pending() || s->object().destroy_pending()) continue;
        if (s->info().name != class_name) continue;
        if (s->object().active_in_hierarchy()) return s;
        if (!fallback) fallback = s;
    }
    return fallback;
}

namespace {

GameObject* find_named(Engine& engine, const std::string& name) {
    if (GameObject* o = engine.scene().find(name)) return o;
    // The scan goes through all objects for one the scene's own lookup did not give, leaving out
    // those about to be destroyed.
    for (const auto& o : engine.scene().objects())
        if (o->name() == name && !o->destroy_pending()) return o.get();
    return nullptr;
}

// Class.field[i], without the steps that follow.
std::string field_text(const Selector& s) {
    std::string t = s.name + "." + s.field;
    if (s.field_index) t += "[" + std::to_string(*s.field_index) + "]";
    return t;
}

Resolved resolve_field(const Selector& s, Engine& engine) {
    Resolved r;
    const ComponentInfo* info = Registry::global().find(s.name);
    const FieldInfo* f = info ? info->field(s.field) : nullptr;
    if (info && names_running_script(*info, s.field)) {
        r.holds_object = true;
        const Script* running = running_instance(engine, s.name);
        r.object = running ? &running->object() : nullptr;
        // The value is the object's name, or JSON null when no script runs. It is set in both
        // cases, so holds_object is what makes found() false for the null.
        r.value = running ? nlohmann::json(running->object().name()) : nlohmann::json(nullptr);
        if (!r.object) r.missing = field_text(s) + " holds no object";
        if (s.field_index) r.missing = "expected no [index] after " + field_text(s);
        return r;
    }
    // f is null for an unknown class too, so past this test both info and f can be dereferenced.
    if (!f) {
        r.missing = "no field " + s.name + "." + s.field;
        return r;
    }
    const Component* instance = nullptr;
    // Static fields and fields of global classes need no script in the scene and are read with a
    // null instance.
    if (!f->is_static && !info->is_global) {
        instance = live_instance(engine, s.name);
        if (!instance) {
            r.missing = "no live " + s.name;
            return r;
        }
    }
    nlohmann::json value = f->read(instance);
    std::vector<GameObject*> held = f->objects ? f->objects(instance) : std::vector<GameObject*>{};
    if (s.field_index) {
        // The index comes from read_digits and so is not negative, which makes the cast harmless.
        const size_t i = static_cast<size_t>(*s.field_index);
        if (!value.is_array() || i >= value.size()) {
            r.missing = field_text(s) + " has no element " + std::to_string(i);
            return r;
        }
        r.value = value[i];
        r.holds_object = static_cast<bool>(f->objects);
        // The value list and the object list come from separate calls, so the index is checked
        // against each.
        if (i < held.size()) r.object = held[i];
    } else {
        r.value = std::move(value);
        // A whole array names no single object. It keeps its value with holds_object false, so
        // found() is true although object is null.
        if (f->objects && f->type != "array") {
            r.holds_object = true;
            r.object = held.empty() ? nullptr : held.front();
        }
    }
    if (r.holds_object && !r.object) r.missing = field_text(s) + " holds no object";
    return r;
}

}  // namespace

Resolved resolve(const Selector& s, Engine& engine) {
    Resolved r;
    switch (s.kind) {
        case Selector::Kind::Name:
            r.object = find_named(engine, s.name);
            if (!r.object) r.missing = "no object \"" + s.name + "\"";
            break;
        case Selector::Kind::Tag: {
            auto all = engine.scene().find_all_with_tag(s.name);
            // With one tagged object and K = 2 the object stays null and the message gives the
            // count, 1.
            if (s.tag_index <= static_cast<int>(all.size())) r.object = all[s.tag_index - 1];
            if (!r.object)
                r.missing =
                    std::to_string(all.size()) + " active objects tagged \"" + s.name + "\"";
            break;
        }
        case Selector::Kind::Field:
            r = resolve_field(s, engine);
            break;
    }
    if (s.steps.empty() || !r.missing.empty()) return r;
    // Names and tags that found nothing have filled in missing and returned above. What arrives
    // here without an object is a field with a plain value, such as a number followed by `/0`,
    // which has no children to step to.
    if (!r.object) return {nullptr, std::nullopt, field_text(s) + " holds no object", false};
    // After a step the result is another object, so the field's value no longer describes it and
    // found() must depend on the object alone.
    r.value.reset();
    r.holds_object = false;
    for (int step : s.steps) {
        GameObject* next = step == Selector::kParent ? r.object->parent() : r.object->child(step);
        if (!next) {
            r.missing = step == Selector::kParent
                            ? "\"" + r.object->name() + "\" has no parent"
                            : "\"" + r.object->name() + "\" has no child " + std::to_string(step);
            // Drops the object reached so far, so a walk that breaks off halfway does not pass for
            // a match.
            r.object = nullptr;
            return r;
        }
        r.object = next;
    }
    return r;
}

}  // namespace rt::automation
