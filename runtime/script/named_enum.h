#pragma once
// Enumerations that scene files, the state dump and scenario checks spell by value name. An
// enumeration takes part by declaring, beside itself (found by argument-dependent lookup):
//
//     enum class Side { Left = 0, Right = 1 };
//     constexpr rt::EnumNames<Side, 2> enum_names(Side) {
//         return {{{Side::Left, "Left"}, {Side::Right, "Right"}}};
//     }
//
// after which `c.field("side", &Door::side)` reads "Left" or "Right" from a scene file.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace rt {

template <class E, std::size_t N>
using EnumNames = std::array<std::pair<E, const char*>, N>;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    enum_names(e);
};

// The value's name; empty for a number the enumeration does not name.
template <NamedEnum E>
std::string enum_name(E value) {
    for (const auto& [v, name] : enum_names(E{}))
        if (v == value) return name;
    return {};
}

template <NamedEnum E>
std::optional<E> enum_from_name(const std::string& name) {
    for (const auto& [v, n] : enum_names(E{}))
        if (name == n) return v;
    return std::nullopt;
}

// "Top or Bottom", "Red, Green or Blue": the names a field of this enumeration accepts.
template <NamedEnum E>
std::string enum_name_choices() {
    const auto names = enum_names(E{});
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
        out += std::string("\"") + names[i].second + "\"";
    }
    return out;
}

}  // namespace rt
