#pragma once
// Parking a thing in a receptacle: it becomes the receptacle's child and drops into it, spinning
// and shrinking.
namespace rt {
class Engine;
class GameObject;
}  // namespace rt

namespace game {

struct DropInto {
    float local_y;  // where in the bin it starts falling from
    float scale;    // the size it shrinks to
    float world_y;  // where it lands
};

// Stops the item's tweens, parents it to `bin` at (0, local_y), and starts the one-second fall:
// a linear shrink, a linear spin to −560°, and a bouncing drop straight down to world_y.
void drop_into(rt::Engine& e, rt::GameObject& item, rt::GameObject& bin, const DropInto& how);

}  // namespace game
