#pragma once

namespace rt {

// The engine's own components register themselves from their .cpp files, which sit in a static
// library; naming each one here makes sure the linker keeps them, so scene files can use them.
void link_builtin_components();

}  // namespace rt
