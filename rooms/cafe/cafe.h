#pragma once
// The cafe, levels 7 and 8: waste and cafe things into their buckets, the floor dust wiped with
// the first tool and the table dust with the second; then level 7 puts eleven things into the
// final bucket, and level 8 takes eighteen store items off the belt, one at a time, onto the
// shelf. The level number the menu chose decides the last phase.
#include <optional>
#include <vector>

#include "interaction/room.h"
#include "runtime/tween/tween.h"

namespace game {

class Cafe : public Room {
    RT_COMPONENT(Cafe)
public:
    // The dust of the current tool phase; the tools' drag rows write it too.
    std::vector<rt::ObjectHandle> respawns;
    // Store items called onto the belt so far.
    static int mycounter;

    void start() override;

    void check();
    void tool1();
    void tool1dg();
    void tool1moveout();
    void tool2move();
    void tool2dg();
    void tool2out();
    void bucketmovesin();
    void bucketitemsdg();
    void checkchilds();
    void beltscenario();
    void storeitemdg(rt::GameObject* other);
    void startbelt();
    void stopbelt();
    void endscene();

private:
    rt::ObjectHandle self() { return rt::ObjectHandle(&object()); }
    // A world move in 1 s whose completion comes back to the cafe.
    void move(const char* name, std::optional<float> x, std::optional<float> y, float delay,
              rt::Ease ease, const char* then);
    // The tool's controller, and its phase's dust ready to be touched.
    void make_tool_draggable(const char* tool, const char* dust_tag);
    // Counts one wiped spot; the last sends the tool out, no longer draggable.
    void count_wiped(const char* tool, int spots, const char* then);

    int counter = 0;
};

}  // namespace game
