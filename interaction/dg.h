#pragma once
// The drag controller of the bathroom, the toilet and the pipe room: the object follows the
// finger above the other sprites, the rows of the room it belongs to show and hide hints while
// it is held, that room's snap tests drop things into their places, and on release the object
// goes back to rest. What a room adds lives in that room's folder (interaction/dg_rules.h).
#include "interaction/listener_list.h"
#include "runtime/script/script.h"

namespace game {

class dg : public rt::Script, public DragListeners {
    RT_COMPONENT(dg)
public:
    // The controller created last. Empty once that controller is gone; the rest order it
    // recorded outlives it (rest_order_of_newest).
    static rt::Handle<dg> instance;
    rt::Vec3 myPos;     // rest local position, recorded at start
    int sortorder = 0;  // rest drawing order, recorded at start

    static constexpr int kHeldOrder = 50;

    void awake() override;
    void start() override;
    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;

    // The rest order that the most recently created controller recorded (0 before it starts),
    // whether or not that controller still exists: the bins give it to parked garbage.
    static int rest_order_of_newest() { return newest_rest_order; }

    // "Near" for snapping: within 0.5 on x and y, strictly; z is ignored.
    static bool near(const rt::Vec3& a, const rt::Vec3& b);

    // Takes draggability away: this controller and the object's box collider go at frame end,
    // and the press in progress gets no release.
    void remove_drag();

private:
    rt::Vec3 pointer_world() const;
    void apply_rows(bool press);

    static int newest_rest_order;
    rt::Vec3 screenPoint;
    rt::Vec3 offset;
};

}  // namespace game
