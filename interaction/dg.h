#pragma once
// The drag controller of the bathroom, the toilet and the pipe room: the object follows the
// finger above the other sprites, the running room's hints show while it is held, the tub and the
// pipe pieces snap into their places, and on release the object goes back to rest.
#include <functional>
#include <vector>

#include "runtime/script/script.h"

namespace game {

class dg : public rt::Script {
    RT_COMPONENT(dg)
public:
    // The controller created last; the bins read its rest order for parked garbage.
    static rt::Handle<dg> instance;
    rt::Vec3 myPos;     // rest local position, recorded at start
    int sortorder = 0;  // rest drawing order, recorded at start

    static constexpr int kHeldOrder = 50;

    void awake() override;
    void start() override;
    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;

    using Listener = std::function<void()>;
    void add_down_listener(Listener l) { ActionDownEvent.push_back(std::move(l)); }
    void add_move_listener(Listener l) { ActionMoveEvent.push_back(std::move(l)); }
    void add_up_listener(Listener l) { ActionUpEvent.push_back(std::move(l)); }
    void clear_listeners();

    // "Near" for snapping: within 0.5 on x and y, strictly; z is ignored.
    static bool near(const rt::Vec3& a, const rt::Vec3& b);

private:
    rt::Vec3 pointer_world() const;
    void snap_tub();
    void snap_pipes();
    // Takes draggability away: this controller and the object's box collider go at frame end.
    void remove_drag();
    static void call(const std::vector<Listener>& listeners);

    rt::Vec3 screenPoint;
    rt::Vec3 offset;
    std::vector<Listener> ActionDownEvent, ActionMoveEvent, ActionUpEvent;
};

// The rooms' rows of what pressing and releasing a dragged object shows and hides.
void apply_room_rows(rt::GameObject& held, bool press);

}  // namespace game
