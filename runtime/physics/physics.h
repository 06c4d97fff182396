#pragma once
// Contacts between box colliders, and 2D bodies under gravity.
namespace rt {

class Engine;
class BoxCollider;

class Physics {
public:
    explicit Physics(Engine& engine) : engine_(engine) {}
    // One fixed step of dt seconds: moves 2D bodies, then tells contacts.
    void step(float dt);
    // A collider stopped taking part: its contacts end without a further notification.
    void forget(const BoxCollider& collider);
    void clear();

private:
    Engine& engine_;
};

}  // namespace rt
