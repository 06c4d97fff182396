#pragma once
// The actions the kitchen-family contact rules are made of. A missing object or child is left
// alone.
namespace rt {
class GameObject;
struct Vec2;
}  // namespace rt

namespace game {

class KitchenCollision;

// A receptacle takes in an item, which may be held: it gets the rest drawing order of the newest
// item drag controller, loses its controller and collider (so the press in progress gets no
// release), stops its tweens, becomes the receptacle's child at (0, 1) and drops in: a linear
// one-second spin to −560° and a bouncing one-second fall to world y −2.5.
void park_in(KitchenCollision& receptacle, rt::GameObject& item);

// A bin's lid (its child 1) flips open to −50° in half a second and falls shut again from half a
// second on.
void tilt_lid(KitchenCollision& bin);

// What a tool does to its target's collider when it takes the tool out of the hand.
enum class TargetCollider { removed, disabled };

// A tool reaches its target: its controller and collider go (the press in progress gets no
// release), the target's collider is removed or disabled, and the tool is parked at the local
// position `at`.
void take_over(KitchenCollision& tool, rt::GameObject& target, TargetCollider how, rt::Vec2 at);

// Hides a marker for good: child `index` of the object is scaled to 0.
void hide_marker(rt::GameObject& o, int index);

// Dirt that is done: its box collider and rigid body go.
void retire_dirt(rt::GameObject& dirt);

}  // namespace game
