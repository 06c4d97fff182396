#pragma once
// The tweening facility: moves, scales and turns objects over game time. A tween belongs to its
// object, not to the script that started it.
#include <memory>
#include <vector>

#include "runtime/tween/tween.h"

namespace rt {

class Engine;
class ActiveTween;

class TweenSystem {
public:
    explicit TweenSystem(Engine& engine);
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;
    ~TweenSystem();

    // Starts a tween. A request identical to a live tween of its kind on the object is dropped.
    // Otherwise the new tween takes over when it begins, at once without a delay or when its
    // delay ends: it stops the tweens of its kind on the object that have begun (see
    // docs/tweens.md); ones still in their delay are left to take over in their turn.
    void start(GameObject& object, TweenKind kind, const TweenRequest& request);
    // Named parameters; unknown names and values of the wrong type are reported and ignored.
    void start(GameObject& object, TweenKind kind, const TweenArgs& args);
    void move_to(GameObject& o, const TweenRequest& r) { start(o, TweenKind::Move, r); }
    void scale_to(GameObject& o, const TweenRequest& r) { start(o, TweenKind::Scale, r); }
    void rotate_to(GameObject& o, const TweenRequest& r) { start(o, TweenKind::Rotate, r); }

    // Stopping leaves the object where it is and makes no completion call.
    void stop(GameObject& object);                  // every tween of the object
    void stop(GameObject& object, TweenKind kind);  // those of one kind
    void pause(GameObject& object);
    void resume(GameObject& object);
    void remove_one(GameObject& object);  // the first tween of the object, in start order
    // Tweens of the object that have not finished, paused ones included.
    int count(const GameObject& object) const;
    int count(const GameObject& object, TweenKind kind) const;
    // Tweens moving now that will end: past their delay, not paused, not looping. Endless
    // loops are the ambient effects' sways and spins.
    int moving_to_an_end() const;

    // Once a frame, after delayed calls and routines. Tweens started during it (by completion
    // calls) first move in the next frame.
    void update();
    void clear();

    // A loop whose legs are shorter than a frame ends at most this many legs in one update; the
    // rest of that frame's time is dropped.
    static constexpr int kMaxLegsPerUpdate = 64;

private:
    // Whether the tween moves this frame; one whose object is gone is finished here.
    static bool may_run(ActiveTween& tween);
    void run(ActiveTween& tween, double dt);
    // Stops the tweens of `beginner`'s object and kind that are past their delay.
    void take_over(const ActiveTween& beginner);
    void complete(const ActiveTween& tween);
    std::unique_ptr<ActiveTween> make(GameObject& object, TweenKind kind,
                                      const TweenRequest& request);
    // Moves the finished tweens out of the list, into the spares while there is room.
    void drop_finished();

    Engine& engine_;
    // Pointers, so a tween stays where it is while completion calls add others.
    std::vector<std::unique_ptr<ActiveTween>> tweens_;
    // Finished tweens kept for the next starts (up to kSpareTweens), so that starting one, which
    // completion calls and scripts do in ordinary frames, reuses its memory.
    std::vector<std::unique_ptr<ActiveTween>> spare_;
    static constexpr std::size_t kSpareTweens = 64;
    // The tweens whose delay ends in the update being run, with the time left them; kept
    // between updates so that a frame where delays end makes no allocation.
    std::vector<std::pair<ActiveTween*, double>> beginning_;
    bool updating_ = false;
};

}  // namespace rt
