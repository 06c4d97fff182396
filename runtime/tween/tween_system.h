#pragma once
// The tweening facility: moves, scales and turns objects over time.
namespace rt {

class Engine;

class TweenSystem {
public:
    explicit TweenSystem(Engine& engine) : engine_(engine) {}
    // Once a frame, after delayed calls and routines.
    void update();
    void clear();

private:
    Engine& engine_;
};

}  // namespace rt
