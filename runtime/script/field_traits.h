/*
 * Converts each supported field type to and from JSON through a FieldTraits specialisation, chosen
 * at compile time by ClassBuilder. Reading yields the value for display or comparison; writing
 * validates first and assigns last, so a FieldError leaves the field as it was. References go
 * through resolve_reference, which uses the FieldContext of the load. Types that hold objects also
 * offer collect, and the HoldsObjects concept detects it so that ClassBuilder can add an object
 * list.
 */
#pragma once
// How each kind of field is written to JSON and read back from a scene file.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/scene/game_object.h"
#include "runtime/script/brief.h"
#include "runtime/script/field_checks.h"
#include "runtime/script/named_enum.h"
#include "runtime/script/registry.h"

namespace rt {

using json = nlohmann::json;

// Left undefined on purpose of the lookup: a type without a specialisation fails to compile as a
// field. A new one needs type, read and write, plus collect if it holds objects.
template <class T>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static constexpr const char* type = "bool";
    static json read(const bool& v) { return v; }
    static void write(bool& v, const json& j, const FieldContext&) {
        // Numbers are not taken as truth values, so 0 and 1 are refused.
        if (!j.is_boolean()) throw FieldError("expected true or false, got " + brief(j));
        v = j.get<bool>();
    }
};

template <>
struct FieldTraits<int> {
    static constexpr const char* type = "int";
    static json read(const int& v) { return v; }
    static void write(int& v, const json& j, const FieldContext&) {
        // The test is on how the number is stored, so 3.0, which JSON parses as floating point, is
        // refused although it is whole.
        if (!j.is_number_integer()) throw FieldError("expected a whole number, got " + brief(j));
        // Checked before the narrowing read, which would take 4294967297 for 1.
        check_numbers_within(j, -kMaxFieldNumber, kMaxFieldNumber);
        v = j.get<int>();
    }
};

template <>
struct FieldTraits<float> {
    static constexpr const char* type = "float";
    static json read(const float& v) { return v; }
    static void write(float& v, const json& j, const FieldContext&) {
        // Whole numbers are accepted as well: 3 is stored as 3.0f.
        if (!j.is_number()) throw FieldError("expected a number, got " + brief(j));
        check_numbers_within(j, -kMaxFieldNumber, kMaxFieldNumber);
        v = j.get<float>();
    }
};

template <>
struct FieldTraits<std::string> {
    static constexpr const char* type = "string";
    static json read(const std::string& v) { return v; }
    static void write(std::string& v, const json& j, const FieldContext&) {
        if (!j.is_string()) throw FieldError("expected a text, got " + brief(j));
        v = j.get<std::string>();
    }
};

// Authored by value name only: a bare number would say nothing to the reader of the scene file.
template <class E>
requires NamedEnum<E>
struct FieldTraits<E> {
    static constexpr const char* type = "enum";
    static json read(const E& v) {
        const std::string name = enum_name(v);
        // A value outside the named ones is shown as its number, so it stays visible in the
        // output. Writing accepts names only.
        if (name.empty()) return static_cast<std::underlying_type_t<E>>(v);
        return name;
    }
    static void write(E& v, const json& j, const FieldContext&) {
        // JSON that is not a text becomes nullopt as well, so a wrong type and an unknown name
        // share the message that lists the choices.
        const std::optional<E> e =
            j.is_string() ? enum_from_name<E>(j.get<std::string>()) : std::nullopt;
        if (!e) throw FieldError("expected " + enum_name_choices<E>() + ", got " + brief(j));
        v = *e;
    }
};

// Numbers from an array of 2..max numbers; missing ones keep their default.
inline void read_numbers(const json& j, float* out, size_t min, size_t max) {
    // The array `out` must have room for max floats. The length is checked before the loop, so
    // nothing is written past its end.
    if (!j.is_array() || j.size() < min || j.size() > max)
        throw FieldError("expected an array of " + std::to_string(min) + " to " +
                         std::to_string(max) + " numbers, got " + brief(j));
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw FieldError("expected numbers, got " + brief(j));
        check_numbers_within(j[i], -kMaxFieldNumber, kMaxFieldNumber);
        // Elements before a bad one have already been stored when the exception leaves. Callers
        // therefore pass a local array and copy it to the field only after success.
        out[i] = j[i].get<float>();
    }
}

template <>
struct FieldTraits<Vec2> {
    static constexpr const char* type = "vec2";
    static json read(const Vec2& v) { return json::array({v.x, v.y}); }
    static void write(Vec2& v, const json& j, const FieldContext&) {
        float f[2] = {0, 0};
        read_numbers(j, f, 2, 2);
        v = {f[0], f[1]};
    }
};

template <>
struct FieldTraits<Vec3> {
    static constexpr const char* type = "vec3";
    static json read(const Vec3& v) { return json::array({v.x, v.y, v.z}); }
    static void write(Vec3& v, const json& j, const FieldContext&) {
        // The zeros are the defaults for missing numbers: [4, 5] becomes (4, 5, 0).
        float f[3] = {0, 0, 0};
        read_numbers(j, f, 2, 3);
        v = {f[0], f[1], f[2]};
    }
};

template <>
struct FieldTraits<Color> {
    static constexpr const char* type = "color";
    static json read(const Color& c) { return json::array({c.r, c.g, c.b, c.a}); }
    static void write(Color& c, const json& j, const FieldContext&) {
        // Alpha defaults to 1 when only three numbers are given: [0.2, 0.4, 0.6] becomes (0.2,
        // 0.4, 0.6, 1).
        float f[4] = {1, 1, 1, 1};
        read_numbers(j, f, 3, 4);
        c = {f[0], f[1], f[2], f[3]};
    }
};

// Returns null only for an authored null, which means no object. A path that finds nothing throws
// instead, so a misspelt path is not mistaken for an empty reference; without a resolver every
// path ends that way.
inline GameObject* resolve_reference(const json& j, const FieldContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) throw FieldError("expected an object path, got " + brief(j));
    GameObject* o = ctx.resolve ? ctx.resolve(j.get<std::string>()) : nullptr;
    if (!o) throw FieldError("no object at \"" + j.get<std::string>() + "\"");
    return o;
}

template <>
struct FieldTraits<ObjectHandle> {
    static constexpr const char* type = "object";
    static json read(const ObjectHandle& h) { return h ? json(h->path()) : json(nullptr); }
    static void write(ObjectHandle& h, const json& j, const FieldContext& ctx) {
        h = ObjectHandle(resolve_reference(j, ctx));
    }
    // An empty handle is meant to keep its place in the list, so entries line up with the field's
    // elements.
    static void collect(const ObjectHandle& h, std::vector<GameObject*>& out) {
        out.push_back(h.get());
    }
};

// A reference to a component: authored as the path of the object that carries it.
template <class C>
requires std::is_base_of_v<Component, C>
struct FieldTraits<Handle<C>> {
    static constexpr const char* type = "component";
    static json read(const Handle<C>& h) { return h ? json(h->object().path()) : json(nullptr); }
    static void write(Handle<C>& h, const json& j, const FieldContext& ctx) {
        GameObject* o = resolve_reference(j, ctx);
        if (!o) {
            h.reset();
            return;
        }
        // The object may exist and still lack the component; that throws before h changes, so the
        // old reference survives.
        C* c = o->get<C>();
        if (!c) throw FieldError("object \"" + j.get<std::string>() + "\" has no such component");
        h = Handle<C>(c);
    }
    static void collect(const Handle<C>& h, std::vector<GameObject*>& out) {
        // Null is pushed for an empty handle: a vector of three handles with the second empty
        // still yields three entries.
        out.push_back(h ? h->object_ptr() : nullptr);
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr const char* type = "array";
    static json read(const std::vector<T>& v) {
        json a = json::array();
        for (const auto& e : v) a.push_back(FieldTraits<T>::read(e));
        return a;
    }
    static void write(std::vector<T>& v, const json& j, const FieldContext& ctx) {
        if (!j.is_array()) throw FieldError("expected an array, got " + brief(j));
        // Elements are built in a separate vector and moved in at the end, so a failure at any
        // index keeps the old contents. The authored array replaces the old one entirely and is
        // not merged with it.
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldTraits<T>::write(out[i], j[i], ctx);
            } catch (const FieldError& e) {
                // Each nesting level puts its index in front, so a bad number in a vector of
                // vectors reads "[1]: [0]: expected a whole number, ...".
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
        v = std::move(out);
    }
    // The constraint makes collect exist only when the element type has one. Without it a vector
    // of int would appear to satisfy HoldsObjects, and then fail to compile when the body was
    // used. Nested vectors are flattened in order.
    static void collect(const std::vector<T>& v, std::vector<GameObject*>& out) requires
        requires(const T& t, std::vector<GameObject*>& o) {
        FieldTraits<T>::collect(t, o);
    }
    {
        for (const auto& e : v) FieldTraits<T>::collect(e, out);
    }
};

template <class T>
concept HoldsObjects = requires(const T& t, std::vector<GameObject*>& o) {
    FieldTraits<T>::collect(t, o);
};

}  // namespace rt
