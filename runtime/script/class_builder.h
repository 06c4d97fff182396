/*
 * Turns a class's describe function into a ComponentInfo, through which other code reads, writes
 * and calls members by name. Each builder call that adds an entry wraps a member or plain pointer
 * in type-erased lambdas and stores them in the info. The calls return the builder, so they can be
 * chained, and the narrowing ones act on the field added last. The registering macros hand the
 * registry a function instead of a finished description; a static local behind that function is
 * filled on the first call and reused afterwards.
 */
#pragma once
// Describing a component class: its fields and named methods. Each class writes
//
//     RT_REGISTER(Bathroom) {
//         c.field("tools_counter", &Bathroom::tools_counter);
//         c.method("check_garbage", &Bathroom::check_garbage);
//     }
//
// in its .cpp file, after RT_COMPONENT(Bathroom) in its class body.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/script/field_checks.h"
#include "runtime/script/field_traits.h"
#include "runtime/script/registry.h"

namespace rt {

// Declared only, because script.h includes this header. std::is_base_of_v below accepts an
// incomplete base as long as T itself is complete.
class Script;

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ComponentInfo& info) : info_(info) {}

    // The member pointer is captured by value, so the lambdas do not depend on the builder. The
    // casts to T are unchecked: whoever calls read or write must pass a component that really is a
    // T.
    template <class F>
    ClassBuilder& field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldTraits<F>::type;
        f.read = [member](const Component* c) {
            return FieldTraits<F>::read(static_cast<const T*>(c)->*member);
        };
        f.write = [member](Component* c, const json& j, const FieldContext& ctx) {
            FieldTraits<F>::write(static_cast<T*>(c)->*member, j, ctx);
        };
        // For other field types `objects` stays an empty std::function, which throws when called,
        // so readers must test it first.
        if constexpr (HoldsObjects<F>) {
            f.objects = [member](const Component* c) {
                std::vector<GameObject*> out;
                FieldTraits<F>::collect(static_cast<const T*>(c)->*member, out);
                return out;
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Narrow what the field added last accepts (see field_checks.h).
    ClassBuilder& within(double lo, double hi) {
        return check([lo, hi](const json& j) { check_numbers_within(j, lo, hi); });
    }
    ClassBuilder& one_of(std::vector<std::string> words) {
        return check([words = std::move(words)](const json& j) { check_one_of(j, words); });
    }
    ClassBuilder& asset_path() { return check(check_asset_path); }
    ClassBuilder& max_length(std::size_t bytes) {
        return check([bytes](const json& j) { check_max_length(j, bytes); });
    }
    // Wraps the writer of the last field, so a field must have been added before. Rules nest:
    // after within(0, 5).check(r), a write runs r first, then the range check, then the store. A
    // rule refuses a value by throwing, which leaves the field unchanged.
    ClassBuilder& check(std::function<void(const json&)> rule) {
        FieldInfo& f = info_.fields.back();
        // The old writer is moved into the lambda before f.write is assigned, so the new writer
        // owns it and does not call itself.
        f.write = [rule = std::move(rule), write = std::move(f.write)](Component* c, const json& j,
                                                                       const FieldContext& ctx) {
            rule(j);
            write(c, j, ctx);
        };
        return *this;
    }

    // A class-wide field: authored values set it, every instance reads the same one.
    template <class F>
    ClassBuilder& static_field(std::string name, F* ptr) {
        // The lambdas keep the raw pointer and ignore the component, so *ptr must live as long as
        // the description does.
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldTraits<F>::type;
        f.is_static = true;
        f.read = [ptr](const Component*) { return FieldTraits<F>::read(*ptr); };
        f.write = [ptr](Component*, const json& j, const FieldContext& ctx) {
            FieldTraits<F>::write(*ptr, j, ctx);
        };
        if constexpr (HoldsObjects<F>) {
            f.objects = [ptr](const Component*) {
                std::vector<GameObject*> out;
                FieldTraits<F>::collect(*ptr, out);
                return out;
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field computed on read only (for the dump and for checks), never authored.
    ClassBuilder& computed(std::string name, std::function<json(const T&)> get) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = "computed";
        f.read = [get](const Component* c) { return get(*static_cast<const T*>(c)); };
        f.write = [](Component*, const json&, const FieldContext&) {
            throw FieldError("this field cannot be authored");
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    ClassBuilder& method(std::string name, void (T::*m)()) {
        // Accepts every argument and so always reports true, unlike the overloads below, which
        // return false without calling anything when the argument does not fit.
        return add(std::move(name), [m](Component& c, const Arg&) {
            (static_cast<T&>(c).*m)();  // an argument sent to a method without one is ignored
            return true;
        });
    }
    ClassBuilder& method(std::string name, void (T::*m)(int)) {
        return add(std::move(name), [m](Component& c, const Arg& a) {
            // A float is not narrowed: 2.0f is refused here, and so is a call without an argument.
            if (auto* i = std::get_if<int>(&a)) {
                (static_cast<T&>(c).*m)(*i);
                return true;
            }
            return false;
        });
    }
    ClassBuilder& method(std::string name, void (T::*m)(float)) {
        return add(std::move(name), [m](Component& c, const Arg& a) {
            if (auto* f = std::get_if<float>(&a)) {
                (static_cast<T&>(c).*m)(*f);
                return true;
            }
            // An int is widened, so 3 arrives as 3.0f; beyond 2^24 the nearest float is passed,
            // 16777217 becoming 16777216.
            if (auto* i = std::get_if<int>(&a)) {
                (static_cast<T&>(c).*m)(static_cast<float>(*i));
                return true;
            }
            return false;
        });
    }
    ClassBuilder& method(std::string name, void (T::*m)(std::string)) {
        return add(std::move(name), [m](Component& c, const Arg& a) {
            if (auto* s = std::get_if<std::string>(&a)) {
                (static_cast<T&>(c).*m)(*s);
                return true;
            }
            return false;
        });
    }
    ClassBuilder& method(std::string name, void (T::*m)(GameObject*)) {
        return add(std::move(name), [m](Component& c, const Arg& a) {
            // The handle is not tested before the call, so the method must itself cope with a null
            // object.
            if (auto* h = std::get_if<ObjectHandle>(&a)) {
                (static_cast<T&>(c).*m)(h->get());
                return true;
            }
            return false;
        });
    }

private:
    ClassBuilder& add(std::string name, std::function<bool(Component&, const Arg&)> call) {
        // `name` is copied here because the next line moves it into the map key. A second method
        // under the same name replaces the first, even with another signature, whereas fields of
        // one name are all kept.
        MethodInfo mi{name, std::move(call)};
        info_.methods[std::move(name)] = std::move(mi);
        return *this;
    }
    ComponentInfo& info_;
};

template <class T>
ComponentInfo describe_class(const char* name) {
    ComponentInfo info;
    info.name = name;
    info.is_script = std::is_base_of_v<Script, T>;
    info.create = [] { return std::make_shared<T>(); };
    ClassBuilder<T> builder(info);
    // The lambdas stored by the builder hold no reference to `info`, so it can be returned by
    // value afterwards.
    T::describe(builder);
    return info;
}

// A global class: only static_field() may be used in its describe function.
template <class T>
const ComponentInfo& global_class_info(const char* name, void (*describe)(ClassBuilder<T>&)) {
    // There is one static per T, so only the first call's name and describe function count.
    static const ComponentInfo info = [&] {
        ComponentInfo i;
        i.name = name;
        i.is_global = true;
        // T may be unrelated to Component because template members are compiled only when used;
        // field(), computed() or method() would then fail to compile on their casts from
        // Component.
        ClassBuilder<T> builder(i);
        describe(builder);
        return i;
    }();
    return info;
}

}  // namespace rt

// In the class body: the class description hooks. Leaves the access at private.
#define RT_COMPONENT(T)                                \
public:                                                \
    static void describe(::rt::ClassBuilder<T>& c);    \
    static const ::rt::ComponentInfo& static_info();   \
    const ::rt::ComponentInfo& info() const override { \
        return static_info();                          \
    }                                                  \
                                                       \
private:

// In the .cpp file, followed by the body of describe(c).
#define RT_REGISTER(T)                                                       \
    const ::rt::ComponentInfo& T::static_info() {                            \
        static const ::rt::ComponentInfo info = ::rt::describe_class<T>(#T); \
        return info;                                                         \
    }                                                                        \
    [[maybe_unused]] static const bool rt_registered_##T =                   \
        ::rt::Registry::global().add(#T, &T::static_info);                   \
    void T::describe([[maybe_unused]] ::rt::ClassBuilder<T>& c)

// In the .cpp file of a game-wide object with class-wide fields, followed by the body that names
// them with c.static_field(...). T need not be a component.
#define RT_REGISTER_GLOBAL(T)                                           \
    static void rt_describe_global_##T(::rt::ClassBuilder<T>& c);       \
    static const ::rt::ComponentInfo& rt_global_info_##T() {            \
        return ::rt::global_class_info<T>(#T, &rt_describe_global_##T); \
    }                                                                   \
    [[maybe_unused]] static const bool rt_registered_global_##T =       \
        ::rt::Registry::global().add(#T, &rt_global_info_##T);          \
    static void rt_describe_global_##T([[maybe_unused]] ::rt::ClassBuilder<T>& c)
