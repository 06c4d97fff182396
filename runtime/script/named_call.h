#pragma once
// Calling a method by name on every script of an object.
#include <string>

#include "runtime/script/arg.h"

namespace rt {

// Calls `method` on every script of `target` that has it, with the argument when there is one.
// Nothing happens for an empty name, an inactive or absent target, or when no script has it;
// the last, most likely a misspelt name, is warned about once per object and method. `via`
// names the caller in that warning ("tween completion"). Returns the number of scripts reached.
int call_named(GameObject* target, const std::string& method, const Arg& arg = {},
               const char* via = "named call");

}  // namespace rt
