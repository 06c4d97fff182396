#pragma once
// The single optional argument of a named call.
#include <string>
#include <variant>

#include "runtime/scene/game_object.h"

namespace rt {

using Arg = std::variant<std::monostate, int, float, std::string, ObjectHandle>;

inline bool has_value(const Arg& a) {
    return !std::holds_alternative<std::monostate>(a);
}
std::string describe(const Arg& a);

}  // namespace rt
