#pragma once
// Whether a window point falls on an object's picture (its sprite's box at its world position),
// for the shell's panels that read the pointer themselves.
#include "runtime/scene/math.h"

namespace rt {
class Engine;
class GameObject;
}  // namespace rt

namespace game {

bool on_picture(rt::Engine& engine, const rt::GameObject& object, rt::Vec2 screen);

}  // namespace game
