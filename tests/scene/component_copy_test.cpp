// A component lives on one object: copying one is a compile error, not a silent second owner.
#include <type_traits>

#include "runtime/media/sprite_renderer.h"
#include "runtime/physics/box_collider.h"
#include "runtime/script/script.h"

namespace rt {
namespace {

static_assert(!std::is_copy_constructible_v<Component> && !std::is_copy_assignable_v<Component>);
static_assert(!std::is_copy_constructible_v<BoxCollider> &&
              !std::is_copy_assignable_v<BoxCollider>);
static_assert(!std::is_copy_constructible_v<SpriteRenderer>);
static_assert(!std::is_copy_constructible_v<Script>);
// What to keep instead.
static_assert(std::is_copy_constructible_v<BoxShape>);

}  // namespace
}  // namespace rt
