#pragma once
// The tweening facility: moves, scales and turns objects over game time. A tween belongs to its
// object, not to the script that started it.
#include "runtime/tween/tween.h"

namespace rt {

class Engine;

class TweenSystem {
public:
    explicit TweenSystem(Engine& engine) : engine_(engine) {}

    // Starts a tween. A running tween of the same kind on the object is stopped first, unless the
    // two requests are identical: then the new one is dropped.
    void start(GameObject& object, TweenKind kind, const TweenRequest& request);
    // Named parameters; unknown names and values of the wrong type are reported and ignored.
    void start(GameObject& object, TweenKind kind, const TweenArgs& args);
    void move_to(GameObject& o, const TweenRequest& r) { start(o, TweenKind::Move, r); }
    void scale_to(GameObject& o, const TweenRequest& r) { start(o, TweenKind::Scale, r); }
    void rotate_to(GameObject& o, const TweenRequest& r) { start(o, TweenKind::Rotate, r); }

    void stop(GameObject& object);                  // every tween of the object
    void stop(GameObject& object, TweenKind kind);  // those of one kind
    void pause(GameObject& object);
    void resume(GameObject& object);
    void remove_one(GameObject& object);  // the first running tween found
    int count(const GameObject& object) const;

    // Once a frame, after delayed calls and routines.
    void update();
    void clear();

private:
    Engine& engine_;
};

}  // namespace rt
