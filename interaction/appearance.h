#pragma once
// Small writes the rooms and the interaction scripts make to what a thing looks like. Every
// colour the game writes is white with some alpha; a missing object is left alone.
#include <string>

namespace rt {
class GameObject;
}

namespace game {

// Colour := (1, 1, 1, alpha) on the object's sprite.
void set_alpha(rt::GameObject* o, float alpha);
// The sprite's picture.
void set_sprite(rt::GameObject* o, const std::string& image);
// Switches the object's sprite renderer on or off (the hand pointers of the kitchen family).
void show_sprite(rt::GameObject* o, bool on);
// Activates or deactivates child `index`.
void show_child(rt::GameObject* o, int index, bool on);

}  // namespace game
