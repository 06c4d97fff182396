#pragma once
// The drag controller of the kitchen family (kitchen, cafe, sink, oven, stove, sorting game):
// the object follows the finger above everything else, the rows of the room it belongs to show
// its pointers and hints, that room's snap families drop items into their outlines, and on
// release the object goes back to its rest position, scale and drawing order. Which of the
// room's rows apply is decided by the held object's name and tag; the rooms register them from
// their own folders (interaction/kitchen_drag_rules.h).
#include <vector>

#include "interaction/listener_list.h"
#include "runtime/script/script.h"

namespace game {

class KitchenDrag : public rt::Script, public DragListeners {
    RT_COMPONENT(KitchenDrag)
public:
    // The controller created last. Empty once that controller is gone; the rest order it
    // recorded outlives it (rest_order_of_newest).
    static rt::Handle<KitchenDrag> instance;
    rt::Vec3 myPos;                          // rest local position, recorded at start
    int sortorder = 0;                       // rest drawing order, recorded at start
    std::vector<rt::ObjectHandle> respawns;  // the cloth's pointers found at its last press
    rt::Vec3 myscale;                        // rest local scale, recorded at start

    static constexpr int kHeldOrder = 90;

    void awake() override;
    void start() override;
    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;

    // The rest order that the most recently created controller recorded (0 before it starts),
    // whether or not that controller still exists: receptacles give it to what they take in.
    static int rest_order_of_newest() { return newest_rest_order; }

    // "Near" for snapping: within 0.5 on x and y, strictly; z is ignored.
    static bool near(const rt::Vec3& a, const rt::Vec3& b);

    // Takes draggability away: this controller and the object's box collider go at frame end,
    // and the press in progress gets no release.
    void remove_drag();

private:
    rt::Vec3 pointer_world() const;
    void apply_rows(bool press);
    void run_snaps();

    static int newest_rest_order;
    rt::Vec3 screenPoint;
    rt::Vec3 offset;
};

}  // namespace game
